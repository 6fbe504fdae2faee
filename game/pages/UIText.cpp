/*
 * Runs the notice from appearance to departure as one coroutine, with no outside call needed to
 * close it.
 */
#include "game/pages/UIText.h"

#include <memory>

#include "engine/async/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/core/EditorReference.h"

engine::Task<> UIText::OnShow() {
    // Not awaited, so the fade-in runs alongside the rise.
    UIPageFadeCanvasGroup::OnShow().Forget();
    co_await MoveUp();
    co_await engine::Delay(delay, {}, engine::DelayType::Unscaled);
    // The page may be destroyed during the delay, and Hide must not run on it then.
    if (IsDestroyed()) co_return;
    co_await Hide();
}

engine::Task<> UIText::MoveUp() {
    tween.Kill();
    if (!CheckReference(*this, target.alive(), "target")) co_return;
    engine::Vector3 position = target->localPosition();
    position.y = yStartPos;
    target->SetLocalPosition(position);
    tween =
        engine::Tweens::MoveLocalY(*target, 0, moveDuration).SetEase(ease).SetUnscaledTime(true);
    co_await engine::WaitForTween(tween);
}
