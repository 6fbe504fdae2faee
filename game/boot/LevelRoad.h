#pragma once
// The level road of the game manager: everything between the player's choice of a level and the
// end of that level. It loads the level object by its id, sets up the head-up display and its
// clock, starts the level's voice and runs the level's node tree; it takes the level's outcome
// (a win: unlocks, stars, the next index, saving, the win page, the rate prompt; or a loss) and
// answers the player's replay, next, skip, hint and answer requests. It works on the manager's
// current index and level player, and is driven by messages of the bus.

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"

class GameManager;

class LevelRoad {
public:
    explicit LevelRoad(GameManager& manager) : manager_(manager) {}
    LevelRoad(const LevelRoad&) = delete;
    LevelRoad& operator=(const LevelRoad&) = delete;

    // Subscribes the road's handlers to the bus for as long as `owner` lives.
    void Subscribe(const engine::Object* owner);

    // Debug: the level after the highest reached gets 3 stars and the road moves past it.
    void CompleteNextLevel();

    // Opens a level by id, as a home cell does (the home page goes first).
    engine::Task<> PlayLevelById(std::string id);

private:
    // Message handlers.
    void TimeUpHandler();
    void LevelWinHandler();
    void ReplayHandler();
    void LevelLoseHandler();
    void PlayNextLevelHandler();
    void SkipHandler();
    void PlayLevelHandler(int index);
    void PlayLevelHandler(const std::string& id);
    void ShowHintHandler();
    void ShowAnswerHandler();
    void CleanLevelHandler();
    void StopCurrentVoiceSound();
    void UnlockLevelByAdsHandler(const std::string& id);

    engine::Task<> PlayLevelByIndex(int index);
    // False when the load failed (logged) or a newer play request took over.
    engine::Task<bool> LoadLevel(int levelIndex, int generation);
    // Credits the level at `wonIndex`, whatever is in play by the time the pages are down.
    engine::Task<> LevelWinFlow(int wonIndex);
    engine::Task<> LevelLoseFlow();
    engine::Task<> PlayNextLevelFlow();
    engine::Task<> HideUIInGameplay();
    engine::Task<> TryShowRateUI(int winLevelIndex);
    void IncreaseLevelId();
    // The highest reached index moves past `index` when it stood there.
    void ReachPast(int index);
    // Whether a level object is in play; logs and returns false otherwise.
    bool RequireLevel(const char* what);
    // The first win or loss of a level instance decides it; later ones, and any once the level
    // has been left, are logged and ignored.
    bool TakeOutcome(const char* what);
    // A play request replaces the level in play at once: its tree stops and nothing it still
    // sends can end a level (the new load destroys its object a few frames later).
    void RetireLevel();
    // The road lives in the manager: a flow holds this while it runs.
    std::shared_ptr<engine::Object> KeepAlive() const;

    // What may still end the level in play.
    enum class LevelEnd {
        Open,     // its first win or loss
        Decided,  // nothing more: it has been won or lost
        Left,     // nothing: a play request has replaced it
    };

    GameManager& manager_;
    int playGeneration_ = 0;
    LevelEnd levelEnd_ = LevelEnd::Open;
};
