#pragma once
// Scales a root canvas with the screen: the canvas is laid out as if the screen were
// `referenceResolution` canvas units, then scaled up or down to cover the real screen, so the
// interface keeps its proportions on every screen size. Where the screen's shape differs from
// the reference, `matchWidthOrHeight` chooses what is kept: 0 the width, 1 the height, values
// between a blend (in logarithms, so 0.5 treats a doubled width like a doubled height). Without
// an enabled scaler a canvas unit is a screen pixel. Nested canvases follow their root.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    // Read within 0..1.
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit on a screen of the size; 1 for a reference without area.
    float ScaleFactor(float screenWidth, float screenHeight) const;

    // The canvas on this object takes the change at once rather than at the end of the frame.
    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(CanvasScaler, Behaviour, referenceResolution, matchWidthOrHeight)
};

}  // namespace engine
