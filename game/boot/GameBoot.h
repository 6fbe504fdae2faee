#pragma once
// Starts the game in the current engine: the classes its files name, the asset root and catalog,
// the layer tables, the two scenes, then the boot scene. The preference store is opened by the
// caller (the program opens the player's file; tests use one in memory).

#include <string>

struct GameBootOptions {
    // The folder of the game's data.
    std::string assetRoot = "assets";
};

void BootGame(const GameBootOptions& options = {});

// The asset folder: KNOTWISE_ASSETS when set, else ./assets when present, else the source tree's.
std::string FindAssetRoot();
