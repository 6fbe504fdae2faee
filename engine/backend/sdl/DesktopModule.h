#pragma once
// The desktop backend as a module of its own: the program does not link SDL, and loads the
// module (with SDL and the libraries it stands on) only when it shows a window or draws a
// screenshot, so a headless game starts without them. What crosses between the two is this entry
// and what it names (DesktopOptions, the engine); the module resolves the engine's symbols against
// the program that loads it.

#include <cstddef>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/DesktopGame.h"

namespace engine {

// Moves whenever the entry, DesktopOptions or what the module reads of the engine changes, so a
// program never runs a module of another build.
inline constexpr int kDesktopModuleVersion = 1;

struct DesktopEntry {
    int version = kDesktopModuleVersion;
    std::size_t optionsSize = sizeof(DesktopOptions);
    std::string (*whyNoDisplay)() = nullptr;
    int (*runDesktop)(Engine&, const DesktopOptions&) = nullptr;
};

// The one name the program looks up in the module.
inline constexpr const char* kDesktopEntryName = "knotwise_desktop_entry";

// True when no display is named at all (nor a video driver chosen): then there is no window to
// open, and the program need not load the module to learn it.
inline bool NoDisplayNamed() {
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return false;
    }
    return true;
}

}  // namespace engine

// The module's entry: its functions when `version` is the one it was built with, else null.
extern "C" const engine::DesktopEntry* knotwise_desktop_entry(int version);
