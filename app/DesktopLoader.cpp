/*
 * Tries the possible places of the module in order, loads the first file that exists, and asks its
 * entry function for a table of functions that is checked before it is handed out. Failures come
 * back as a null entry with a reason.
 */
#include "app/DesktopLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleFile = "knotwise-desktop.so";

// Where the module may be, first found first.
std::vector<fs::path> Places() {
    fs::path dir = engine::Application::programFolder();
    if (dir.empty()) return {};
    return {dir / kModuleFile, dir.parent_path() / "lib" / "knotwise" / kModuleFile};
}

LoadedDesktop Load() {
    std::vector<fs::path> places = Places();
    if (places.empty()) return {nullptr, "the program cannot find its own file"};
    for (const fs::path& place : places) {
        std::error_code error;
        if (!fs::exists(place, error)) continue;
        // Every symbol now: a module that does not fit the program fails here, not mid-game.
        void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A file that exists but does not load ends the search; the next place is not tried.
        if (!handle) return {nullptr, dlerror()};
        using EntryFunction = const engine::DesktopEntry* (*)(int);
        auto function = reinterpret_cast<EntryFunction>(dlsym(handle, engine::kDesktopEntryName));
        const engine::DesktopEntry* entry =
            function ? function(engine::kDesktopModuleVersion) : nullptr;
        // The size comparison catches a module built with a different layout of the options
        // struct.
        if (!entry || entry->optionsSize != sizeof(engine::DesktopOptions) ||
            !entry->whyNoDisplay || !entry->runDesktop) {
            dlclose(handle);
            return {nullptr, place.string() + " is of another build of the game"};
        }
        // The handle is left open on purpose: the entry was supplied by the module and must
        // outlive this call.
        return {entry, ""};
    }
    return {nullptr, std::string(kModuleFile) + " is neither beside the program nor in " +
                         places.back().parent_path().string()};
}

}  // namespace

LoadedDesktop LoadDesktop() {
    // The static runs Load on the first call only, so a failure is remembered too and not retried.
    static const LoadedDesktop loaded = Load();
    return loaded;
}
