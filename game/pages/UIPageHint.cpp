/*
 * Shows a hint's text and the number of hints left, with game time stopped while it is open.
 * OnShow and OnHide are a pair: the first stops time, subscribes to currency changes and swaps the
 * banner, and the second undoes all three.
 */
#include "game/pages/UIPageHint.h"

#include "engine/core/Time.h"
#include "game/core/EditorReference.h"
#include "game/pages/PageActions.h"

void UIPageHint::SetHint(const std::string& hint) {
    if (CheckReference(*this, content.alive(), "content")) content->SetText(hint);
}

void UIPageHint::SetAvailableHint(const std::string& text) {
    if (CheckReference(*this, availableHint.alive(), "availableHint")) availableHint->SetText(text);
}

engine::Task<> UIPageHint::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, closeButton, "closeButton",
                         [this] { ClickCloseHandler().Forget(); });
}

engine::Task<> UIPageHint::OnShow() {
    // Done before anything is awaited, so a clock counting scaled time loses nothing while the
    // page opens.
    engine::Time::SetTimeScale(0);
    currencySubscription_ = currencyRepository->OnCurrencyChanged().Add(
        [this](CurrencyType type) { OnCurrencyChangedHandler(type); }, this);
    SetAvailableHint(std::to_string(currencyRepository->GetAmount(CurrencyType::Hint)));
    co_await UIPageFadeCanvasGroup::OnShow();
    PageActions::BannerToMrec();
}

engine::Task<> UIPageHint::OnHide() {
    co_await UIPageFadeCanvasGroup::OnHide();
    // Comes after the base hide, so game time does not run under a closing page. The scale is set
    // to 1 outright, whatever it was before the show.
    engine::Time::SetTimeScale(1);
    currencyRepository->OnCurrencyChanged().Remove(currencySubscription_);
    PageActions::MrecToBanner();
}

engine::Task<> UIPageHint::ClickCloseHandler() {
    PageActions::PlayClick(CLICK_BUTTON_SFX_KEY);
    co_await Hide();
}

void UIPageHint::OnCurrencyChangedHandler(CurrencyType type) {
    if (type == CurrencyType::Hint)
        SetAvailableHint(std::to_string(currencyRepository->GetAmount(CurrencyType::Hint)));
}
