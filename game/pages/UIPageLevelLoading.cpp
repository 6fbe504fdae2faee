/*
 * Runs the loading bar as a chain of awaited steps: reset, base show, cover fade, then the fill,
 * so a show lasts at least the fade and the fill together. The fill tween drives `fill_` through
 * SetFill, and OnUpdateProgress turns the same value into the text.
 */
#include "game/pages/UIPageLevelLoading.h"

#include <memory>

#include "engine/data/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/ui/ImageFade.h"

engine::Task<> UIPageLevelLoading::OnShow() {
    // The frame lives on while a fade or the fill is awaited, even if the page goes meanwhile.
    if (CheckReference(*this, loadingText.alive(), "loadingText"))
        loadingText->SetText(ZERO_PERCENTAGE);
    SetFill(0);
    fillTween.Kill();
    co_await UIPage::OnShow();
    co_await FadeOut();
    if (auto ads = ManagerAds::ins()) {
        ads->HideBanner();
        ads->ShowBannerMrec();
    }
    // Starts only after the cover has cleared, so the whole fill can be seen. OutQuad runs fast
    // and then slows: at half of filledTime the bar is at 1 - 0.5 * 0.5 = 0.75 and the text reads
    // 75%.
    fillTween = engine::Tweens::To<float>(
                    this, [this] { return fill_; }, [this](float amount) { SetFill(amount); }, 1.0f,
                    filledTime)
                    .SetEase(engine::Ease::OutQuad)
                    .OnUpdate([this] { OnUpdateProgress(); })
                    .SetOwner(this);
    co_await engine::WaitForTween(fillTween);
}

engine::Task<> UIPageLevelLoading::OnHide() {
    // The cover must be opaque before the base page hides, or the bar would vanish in plain sight.
    co_await FadeIn();
    co_await UIPage::OnHide();
    if (auto ads = ManagerAds::ins()) ads->HideBannerMrec();
}

void UIPageLevelLoading::OnUpdateProgress() {
    if (CheckReference(*this, loadingText.alive(), "loadingText"))
        loadingText->SetText(engine::Format(PercentageFormat, fill_ * 100));
}

void UIPageLevelLoading::SetFill(float amount) {
    fill_ = amount;
    if (CheckReference(*this, fillImage.alive(), "fillImage")) fillImage->SetFillAmount(amount);
}

engine::Task<> UIPageLevelLoading::FadeOut() {
    return FadeCover(1, 0, fadeOutDuration, fadeOutEase);
}

engine::Task<> UIPageLevelLoading::FadeIn() {
    return FadeCover(0, 1, fadeInDuration, fadeInEase);
}

engine::Task<> UIPageLevelLoading::FadeCover(float from, float to, float duration,
                                             engine::Ease ease) {
    return FadeImageAlpha(*this, fadeBg, "fadeBg", fadeBgTween, from, to, duration, ease, false);
}
