/*
 * Declares a component whose reflected fields describe a rotation tween, while its other fields
 * hold the running tween and the rotation each run starts from.
 */
#pragma once
// Rotates its object to `endValue` whenever it is enabled, always from the rotation it had when
// first woken.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"

class TweenRotation : public engine::Behaviour {
public:
    engine::Vector3 endValue;
    float duration = 0;
    engine::RotateMode mode = engine::RotateMode::Fast;
    engine::Ease ease = engine::Ease::Linear;
    int loop = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    // When true the tween runs on unscaled time, so it keeps turning while the time scale is 0.
    bool ignoreTimeScale = false;
    // Killed before it is replaced and again on disable, so one run never overlaps the next.
    engine::Fresh<engine::Tween> rotationTween;
    // Recorded once, in Awake. A rotation that other code gives the object later is lost at the
    // next enable.
    engine::Quaternion startRotation = engine::Quaternion::identity();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(TweenRotation, engine::Behaviour, endValue, duration, mode, ease, loop, loopType,
               ignoreTimeScale)
};
