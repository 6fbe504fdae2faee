#include "game/ui/UIPageFadeCanvasGroup.h"

#include <memory>

#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/core/EditorReference.h"

engine::Task<> UIPageFadeCanvasGroup::OnShow() {
    co_await UIPage::OnShow();
    SetInteractable(true);
    co_await FadeInCanvasGroup();
}

engine::Task<> UIPageFadeCanvasGroup::OnHide() {
    SetInteractable(false);
    co_await FadeOutCanvasGroup();
    co_await UIPage::OnHide();
}

engine::Task<> UIPageFadeCanvasGroup::FadeInCanvasGroup() {
    return Fade(0, 1, fadeInDuration, fadeInEase);
}

engine::Task<> UIPageFadeCanvasGroup::FadeOutCanvasGroup() {
    return Fade(1, 0, fadeOutDuration, fadeOutEase);
}

engine::Task<> UIPageFadeCanvasGroup::Fade(float from, float to, float duration,
                                           engine::Ease ease) {
    if (!CheckReference(*this, canvasGroup.alive(), "canvasGroup")) co_return;
    canvasGroup->alpha = from;
    fadeBgTween.Kill();
    // Popups fade while play is paused, so the fade counts real time. It dies with the page or
    // its canvas group, and a later fade kills it, which ends this wait.
    engine::CanvasGroup* group = canvasGroup.get();
    fadeBgTween = engine::Tweens::To<float>(
                      group, [group] { return group->alpha; },
                      [group](float alpha) { group->alpha = alpha; }, to, duration)
                      .SetEase(ease)
                      .SetUnscaledTime(true)
                      .SetOwner(this);
    co_await engine::WaitForTween(fadeBgTween);
}

void UIPageFadeCanvasGroup::SetInteractable(bool interactable) {
    if (CheckReference(*this, canvasGroup.alive(), "canvasGroup"))
        canvasGroup->interactable = interactable;
}
