// The game's entry point: the desktop game where there is a display, the headless runner
// otherwise (or with --headless), which plays the sample levels with the scripted finger.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/data/PreferenceStore.h"
#include "game/boot/GameBoot.h"
#include "game/core/DiContainer.h"
#include "game/core/ServiceLocator.h"

#ifdef KNOTWISE_HAS_SDL
#include "engine/backend/sdl/DesktopGame.h"
#endif

namespace {

// Saves, then lets go of the game's services while everything they point at is still alive
// (left to static destruction, their order is not ours to choose).
void Finish() {
    engine::PreferenceStore::Current().Save();
    ServiceLocator::Clear();
    DiContainer::Clear();
}

void Usage() {
    std::printf(
        "usage: knotwise [--headless] [--level ID] [--prefs FILE] [--assets DIR] [--frames N]\n"
        "  --headless     play the levels without a window and print each result\n"
        "  --level ID     open that level straight after start-up (headless: play it alone)\n"
        "  --prefs FILE   the saved progress (default: the user's data folder)\n"
        "  --assets DIR   the game's data (default: ./assets or the source tree's)\n"
        "  --frames N     the longest a level may take headless, in frames (default 7200)\n");
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::optional<std::string> prefs;
    std::string assets = FindAssetRoot();
    int frames = 7200;
    std::string level;
    std::vector<char*> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "knotwise: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--level") {
            level = value("--level");
        } else if (a == "--prefs") {
            prefs = value("--prefs");
        } else if (a == "--assets") {
            assets = value("--assets");
        } else if (a == "--frames") {
            std::string n = value("--frames");
            frames = std::atoi(n.c_str());
            if (frames <= 0) {
                std::fprintf(stderr, "knotwise: --frames takes a positive number\n");
                return 2;
            }
            // The desktop's screenshot mode counts frames too.
            rest.push_back(argv[i - 1]);
            rest.push_back(argv[i]);
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            rest.push_back(argv[i]);
        }
    }

    auto file = engine::PreferenceStore::ResolveFile(
        "knotwise", "KNOTWISE_PREFS",
        prefs ? std::optional<std::filesystem::path>(*prefs) : std::nullopt);
    engine::PreferenceStore::OpenCurrent(file);

    engine::Engine engine;
    try {
        BootGame({assets, level});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knotwise: cannot start: %s\n", e.what());
        return 1;
    }

#ifdef KNOTWISE_HAS_SDL
    if (!headless) {
        int status = RunDesktop(engine, DesktopOptionsFromArgs(rest));
        Finish();
        return status;
    }
#else
    if (!headless) std::printf("knotwise: built without the desktop window; playing headless\n");
#endif
    for (size_t i = 0; i < rest.size(); ++i) {
        if (std::strcmp(rest[i], "--frames") == 0) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "knotwise: unknown option %s\n", rest[i]);
        Usage();
        return 2;
    }
    std::printf("knotwise: playing headless (progress in %s)\n", file.string().c_str());
    int won = RunHeadless(frames, level);
    engine::Application::Quit();
    Finish();
    std::printf("knotwise: %d level(s) won\n", won);
    return 0;
}
