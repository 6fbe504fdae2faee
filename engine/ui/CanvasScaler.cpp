/*
 * Computes a canvas's scale from the screen size, and has an active canvas on the same object
 * placed again when the scaler is switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

void Replace(const CanvasScaler& scaler) {
    Engine* e = Engine::TryCurrent();
    UISystem* ui = e ? e->Find<UISystem>() : nullptr;
    Canvas* canvas = scaler.gameObject()->GetComponent<Canvas>();
    if (ui && canvas && canvas->isActiveAndEnabled()) ui->PlaceRootCanvas(*canvas);
}

}  // namespace

float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float byWidth = std::log2(screenWidth / referenceResolution.x);
    float byHeight = std::log2(screenHeight / referenceResolution.y);
    // For reference 1080x1920 on a 2160x1920 screen the logarithms are 1 and 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::OnEnable() {
    Replace(*this);
}

void CanvasScaler::OnDisable() {
    Replace(*this);
}

}  // namespace engine
