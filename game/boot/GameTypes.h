#pragma once

// Makes every class that the game's files name known to the registry: the engine's components
// and data assets, then the game's. Called once at start-up, before any file is read; later
// calls do nothing.
void RegisterGameTypes();
