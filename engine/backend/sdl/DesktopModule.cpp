/*
 * Offers the module's two functions in a static table, so the pointer stays valid while the module
 * stays loaded.
 */
#include "engine/backend/sdl/DesktopModule.h"

extern "C" const engine::DesktopEntry* knotwise_desktop_entry(int version) {
    static const engine::DesktopEntry entry{engine::kDesktopModuleVersion,
                                            sizeof(engine::DesktopOptions), &engine::WhyNoDisplay,
                                            &engine::RunDesktop};
    return version == entry.version ? &entry : nullptr;
}
