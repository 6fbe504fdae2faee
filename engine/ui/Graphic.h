#pragma once
// Base of the interface elements that draw: a colour, and whether the element takes taps
// (raycastTarget) and is clipped by the masks above it (maskable). An element that takes taps
// counts for the touch input's over-the-interface test unless countsAsOverInterface is off: a
// list whose items the level's gestures pick still scrolls when dragged, while a finger on it
// stays the gestures'. An element draws and takes taps
// only under an enabled canvas; its transform is made a RectTransform when first asked for.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    bool maskable = true;
    bool countsAsOverInterface = true;

    RectTransform* rectTransform() const;
    // The nearest canvas above; null for none.
    Canvas* canvas() const;
    // Colour alpha times the canvas groups' alpha.
    float effectiveAlpha() const;

    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(Graphic, Behaviour, color, raycastTarget, maskable, countsAsOverInterface)

private:
    friend class UISystem;
    Fresh<int, -1> slot_;  // in the interface's list; a copy is not in it
};

}  // namespace engine
