#pragma once

#include <string>

// Plays every level of the play order headless: as a home cell would, it asks for each level,
// then taps the objects the level's running tap steps wait for, and reports each result.
// With `onlyLevel`, the game was started on that level (the --level option): that one is played
// alone. Returns the number of levels won.
int RunHeadless(int maxFramesPerLevel, const std::string& onlyLevel = "");
