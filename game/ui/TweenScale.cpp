/*
 * Scales the object after a delay. StartScale launches a coroutine and returns; the coroutine
 * waits, checks that it is still wanted, and then starts the tween. OnDisable and later calls
 * reach a waiting coroutine through isKilled and calls_.
 */
#include "game/ui/TweenScale.h"

#include <memory>

#include "engine/async/Waits.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void TweenScale::OnEnable() {
    if (startOnEnable) StartScale();
}

void TweenScale::OnDisable() {
    rotationTween.Kill();
    isKilled = true;
}

void TweenScale::StartScale() {
    ScaleAfterDelay().Forget();
}

engine::Task<> TweenScale::ScaleAfterDelay() {
    // The wait may outlive the object; keep it while it runs and look before touching it.
    isKilled = false;
    // A scale left from an earlier call stops now, not when the delay is over.
    rotationTween.Kill();
    const unsigned call = ++calls_;
    co_await engine::Delay(
        delay, {}, ignoreTimeScale ? engine::DelayType::Unscaled : engine::DelayType::Scaled);
    // The flag alone is not enough, since a new start after a disable clears it. The number
    // catches that: if calls 1 and 2 both wait, call 1 wakes to find calls_ at 2 and leaves.
    if (IsDestroyed() || isKilled || call != calls_) co_return;
    rotationTween.Kill();
    rotationTween = engine::Tweens::Scale(*transform(), endValue, duration)
                        .SetEase(ease)
                        .SetLoops(loop, loopType)
                        .SetUnscaledTime(ignoreTimeScale);
}
