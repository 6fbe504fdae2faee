/*
 * Adds fades to the page's show and hide steps. Both directions go through Fade and share one
 * tween handle, so starting either fade kills the other. UIPage awaits OnHide before it turns the
 * canvas off, which keeps the page visible until the fade-out ends.
 */
#include "game/ui/UIPageFadeCanvasGroup.h"

#include <memory>

#include "game/core/EditorReference.h"
#include "game/ui/PageEffects.h"

engine::Task<> UIPageFadeCanvasGroup::OnShow() {
    co_await UIPage::OnShow();
    // Comes before the fade, so the controls take input while the page is still fading in.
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
    // Popups fade while play is paused, so the fade counts real time.
    return FadeGroupAlpha(*this, canvasGroup, fadeBgTween, from, to, duration, ease, true);
}

void UIPageFadeCanvasGroup::SetInteractable(bool interactable) {
    if (CheckReference(*this, canvasGroup.alive(), "canvasGroup"))
        canvasGroup->interactable = interactable;
}
