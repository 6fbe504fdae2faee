#pragma once
// Finds and loads the desktop window's module. It is looked for only beside the program (a build
// folder) and in ../lib/knotwise from it (an installed game), as the running program's own file
// names them: never in the current folder, nor where a variable says, so nothing else is loaded
// as the game's code.

#include <string>

#include "engine/backend/sdl/DesktopModule.h"

struct LoadedDesktop {
    const engine::DesktopEntry* entry = nullptr;  // null when it could not be loaded
    std::string why;                              // then why not, in a few words
};

// Loads the module once (it stays loaded to the end of the program).
LoadedDesktop LoadDesktop();
