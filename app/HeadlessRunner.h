#pragma once

// Plays every level of the play order headless: as a home cell would, it asks for each level,
// then taps the objects the level's running tap steps wait for, and reports each result.
// Returns the number of levels won.
int RunHeadless(int maxFramesPerLevel);
