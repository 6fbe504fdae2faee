#pragma once
// Starts the game in the current engine: the classes its files name, the asset root and catalog,
// the layer tables, the levels with their texts, the two scenes, then the boot scene. The
// preference store is opened by the caller (the program opens the player's file; tests use one
// in memory).

#include <string>

#include "engine/core/Engine.h"

namespace engine {
class AssetDatabase;
}

struct GameBootOptions {
    // The folder of the game's data.
    std::string assetRoot = "assets";
    // A level to open straight after start-up instead of staying on the home page; empty for
    // none. An id that no level has fails the start.
    std::string startLevel;
    // The debug strip over the home page and the levels (the program's --debug).
    bool debugStrip = false;
};

// What BootGame was asked for that the game reads once it runs.
class BootRequests : public engine::EngineService {
public:
    explicit BootRequests(engine::Engine&) {}
    static BootRequests& Current();
    bool debugStrip = false;
};

// Throws engine::AssetError for bad data (a level file included) and std::invalid_argument for
// a start level that does not exist.
void BootGame(const GameBootOptions& options = {});

// The asset folder: KNOTWISE_ASSETS when set, else the installed data beside the program
// (<prefix>/bin/knotwise reads <prefix>/share/knotwise), else ./assets when present, else the
// source tree's.
std::string FindAssetRoot();

// The game's version, the project's as the build was configured.
const char* GameVersion();

// The named physics and sorting layers of the asset folder's settings/layers.json.
void LoadLayers(engine::AssetDatabase& assets);
