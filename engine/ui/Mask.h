#pragma once
// Clips the maskable elements below it to its rectangle, for drawing and for taps: a scroll
// view's viewport, for instance.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

class Mask : public Behaviour {
public:
    // Whether the mask's own image is drawn.
    bool showMaskGraphic = true;

    // The screen point lies inside every enabled mask above the graphic (none when it is not
    // maskable).
    static bool PassesMasks(const Graphic& graphic, const Vector2& screen);

    KW_REFLECT(Mask, Behaviour, showMaskGraphic)
};

}  // namespace engine
