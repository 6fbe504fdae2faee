/*
 * Forwards to the screen fields of the current engine's RenderWorld and stores nothing itself, so
 * the answers follow whichever engine is current. SetResolution checks both sides before writing
 * either, so a throw keeps the old size.
 */
#include "engine/graphics/Screen.h"

#include <stdexcept>

#include "engine/graphics/RenderWorld.h"

namespace engine {

int Screen::width() {
    return RenderWorld::Current().screenWidth;
}
int Screen::height() {
    return RenderWorld::Current().screenHeight;
}
float Screen::dpi() {
    return RenderWorld::Current().dpi;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A screen needs a positive size");
    RenderWorld& w = RenderWorld::Current();
    w.screenWidth = width;
    w.screenHeight = height;
}

void Screen::SetDpi(float dpi) {
    RenderWorld::Current().dpi = dpi;
}

}  // namespace engine
