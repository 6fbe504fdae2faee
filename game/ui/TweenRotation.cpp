/*
 * Plays a rotation tween while the object is enabled: Awake records the starting rotation,
 * OnEnable restores it and starts the tween, and OnDisable kills it.
 */
#include "game/ui/TweenRotation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void TweenRotation::Awake() {
    startRotation = transform()->rotation();
}

void TweenRotation::OnEnable() {
    rotationTween.Kill();
    // Without this, enabling again after a half-finished turn would start from the angle where it
    // stopped.
    transform()->SetRotation(startRotation);
    rotationTween = engine::Tweens::Rotate(*transform(), endValue, duration, mode)
                        .SetUnscaledTime(ignoreTimeScale)
                        .SetEase(ease)
                        .SetLoops(loop, loopType);
}

void TweenRotation::OnDisable() {
    rotationTween.Kill();
}
