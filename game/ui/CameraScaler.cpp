/*
 * Sets the camera's orthographic size anew each frame from the current screen, so a resize takes
 * effect at the next update.
 */
#include "game/ui/CameraScaler.h"

#include "engine/graphics/Screen.h"
#include "game/core/EditorReference.h"

void CameraScaler::Update() {
    engine::Camera* camera = cam.get_or_null();
    if (!camera) {
        // Once: the scene will not fix itself from one frame to the next.
        if (!reported_) reported_ = !CheckReference(*this, false, "cam");
        return;
    }
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width <= 0 || height <= 0) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // At 1080 x 2400 the aspect is 0.45, so the size becomes 0.5625 / 0.45 * 5 = 6.25; size times
    // aspect stays 2.8125, as on the reference screen.
    camera->orthographicSize = aspect >= REFERENCE_ASPECT
                                   ? INITIAL_ORTHOGRAPHIC_SIZE
                                   : REFERENCE_ASPECT / aspect * INITIAL_ORTHOGRAPHIC_SIZE;
}
