#pragma once

#include <optional>
#include <string>
#include <vector>

struct HeadlessResult {
    int played = 0;
    int won = 0;
    // The levels played and not won, in play order.
    std::vector<std::string> unfinished;
    // The game did not come up (a start-up failure), or a level did not start.
    bool failed = false;
    // Every level it tried was played and won.
    bool ok() const { return !failed && won == played; }
};

// "3 of 3 levels won, 9 stars" from the level table an earlier run saved in the current
// preference store; nothing when none was saved or it cannot be read. Asked before the game's
// first frame, which saves a table of its own.
std::optional<std::string> SavedProgress();

// Plays, as the player would, the gesture each waiting step of the level in play asks for (a tap
// on its target, a drag of its item onto its first target). One a game: it lets a gesture it
// started play out before it starts another, so a new game starts with a fresh one.
class StepSolver {
public:
    // Called once a frame.
    void Step();

private:
    int busyFrames_ = 0;
};

// Plays every level of the play order headless: as a home cell would, it asks for each level,
// then taps the objects the level's running tap steps wait for, and reports each result. Locked
// levels are passed over. With `onlyLevel`, the game was started on that level (the --level
// option): that one is played alone.
HeadlessResult RunHeadless(int maxFramesPerLevel, const std::string& onlyLevel = "");
