#pragma once
// Zooms the main camera out on screens narrower than 9:16 so the visible width stays that of the
// reference screen; wider screens keep the reference height.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Camera.h"

class CameraScaler : public engine::Behaviour {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;
    static constexpr float INITIAL_ORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr float REFERENCE_ASPECT = 0.5625f;

    engine::Ref<engine::Camera> cam;

    // A frame whose screen has no width or height (a window being minimised) is skipped.
    void Update() override;

    KW_REFLECT(CameraScaler, engine::Behaviour, cam)

private:
    engine::Fresh<bool> reported_;
};
