// The head-up display's back, hint, skip and time-booster buttons and its hint and booster
// counters. The booster is the BoosterTimer currency: one buys BoosterTime seconds; without one
// a rewarded advert buys the same.

#include "engine/core/Log.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/PageActions.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPagePause.h"
#include "game/pages/UIPageSelectHintOrAnswer.h"
#include "game/pages/UIPageSkip.h"
#include "game/services/IAudioService.h"
#include "game/ui/UIManager.h"

// The first three handlers are tasks that wait for a page to show. A click callback has nobody to
// await them, so Forget lets them run on their own; the booster handler finishes within the call.
void UIPageGameplay::WireButtons() {
    PageActions::OnClick(*this, backButton, "backButton", [this] { ClickBackHandler().Forget(); });
    PageActions::OnClick(*this, hintButton, "hintButton", [this] { ClickHintHandler().Forget(); });
    PageActions::OnClick(*this, skipButton, "skipButton", [this] { ClickSkipHandler().Forget(); });
    PageActions::OnClick(*this, boosterTimerButton, "boosterTimerButton",
                         [this] { ClickBoosterTimerHandler(); });
}

// Opens the pause page and changes neither isPlaying nor the time scale itself.
engine::Task<> UIPageGameplay::ClickBackHandler() {
    // The pause page's close button resumes them; its other ways out stop them.
    ServiceLocator::Get<IAudioService>()->Pause(AudioType::Sfx);
    PageActions::PlayClick(clickButtonSound);
    co_await UIManager::Instance->GetPage<UIPagePause>()->Show();
}

engine::Task<> UIPageGameplay::ClickHintHandler() {
    PageActions::PlayClick(clickButtonSound);
    co_await UIManager::Instance->GetPage<UIPageSelectHintOrAnswer>()->Show();
}

engine::Task<> UIPageGameplay::ClickSkipHandler() {
    PageActions::PlayClick(clickButtonSound);
    co_await UIManager::Instance->GetPage<UIPageSkip>()->Show();
}

// The single test behind both the click and the button's look, so the icon, sprite, text material
// and counter agree with what a click will do.
bool UIPageGameplay::IsBoosterOwned() const {
    return currencyRepository->IsEnough(CurrencyType::BoosterTimer, 1);
}

void UIPageGameplay::ClickBoosterTimerHandler() {
    PageActions::PlayClick(clickButtonSound);
    if (IsBoosterOwned()) {
        // The limit grows and the time used stays: at 50 of 60 seconds, 10 left become 30. The
        // used share that decides the stars falls too, from about 0.83 to 0.625.
        playingTime += BoosterTime;
        // Its change notice brings the counters up to date.
        currencyRepository->SubtractAmount(CurrencyType::BoosterTimer, 1);
        // Keeps the advert below for a player who owns no booster.
        return;
    }
    // No time is added at this point; the seconds come from the callback.
    PageActions::ShowRewarded(*this, [this] { OnShowRewardedBoosterTimerHandler(true); });
}

// Adds the same seconds as an owned booster but subtracts no currency. The message carries the
// type of currency whose effect was given.
void UIPageGameplay::OnShowRewardedBoosterTimerHandler(bool) {
    playingTime += BoosterTime;
    Messenger::Broadcast(Message::WatchAdsToUseCurrencyPower, CurrencyType::BoosterTimer);
    PageActions::LogEvent(LogShowRewardBoosterTimer);
}

// The id is stored because UnsubscribeCurrencies needs it to remove this listener on hide.
void UIPageGameplay::SubscribeCurrencies() {
    currencySubscription_ = currencyRepository->OnCurrencyChanged().Add(
        [this](CurrencyType type) { OnCurrencyChangedHandler(type); }, this);
}

// From here on the counters no longer follow the currencies; UpdateCounters reads them afresh on
// the next show.
void UIPageGameplay::UnsubscribeCurrencies() {
    currencyRepository->OnCurrencyChanged().Remove(currencySubscription_);
}

// Reads the current amounts instead of relying on notices, which cover only changes made while the
// page is subscribed.
void UIPageGameplay::UpdateCounters() {
    SetAvailableHint(currencyRepository->GetAmount(CurrencyType::Hint));
    SetAvailableBooster(currencyRepository->GetAmount(CurrencyType::BoosterTimer));
    UpdateBoosterIconState();
    UpdateBoosterButtonSprite();
    UpdateBoosterTextMaterial();
    UpdateBoosterCounterGoState();
}

void UIPageGameplay::OnCurrencyChangedHandler(CurrencyType type) {
    // Each currency refreshes only what depends on it, and coins have no display here. Leaving out
    // a default case lets compilers warn when a new currency is added to the enum without a
    // branch.
    switch (type) {
        case CurrencyType::BoosterTimer:
            UpdateBoosterIconState();
            SetAvailableBooster(currencyRepository->GetAmount(CurrencyType::BoosterTimer));
            UpdateBoosterButtonSprite();
            UpdateBoosterTextMaterial();
            UpdateBoosterCounterGoState();
            return;
        case CurrencyType::Hint:
            SetAvailableHint(currencyRepository->GetAmount(CurrencyType::Hint));
            return;
        case CurrencyType::Coin:
            return;
    }
}

void UIPageGameplay::SetAvailableHint(int number) {
    if (CheckReference(*this, hintCounterText.alive(), "hintCounterText"))
        hintCounterText->SetText(std::to_string(number));
}

void UIPageGameplay::SetAvailableBooster(int number) {
    if (CheckReference(*this, boosterCounterText.alive(), "boosterCounterText"))
        boosterCounterText->SetText(std::to_string(number));
}

// Exactly one of the two icons is meant to be on: the booster's with one or more owned, the
// advert's with none.
void UIPageGameplay::UpdateBoosterIconState() {
    const bool owned = IsBoosterOwned();
    SetActive(boosterIcon, owned, "boosterIcon");
    SetActive(boosterAdsIcon, !owned, "boosterAdsIcon");
}

// Depends only on owning at least one, so going from 3 to 2 leaves the sprite as it was and going
// from 1 to 0 swaps it.
void UIPageGameplay::UpdateBoosterButtonSprite() {
    if (CheckReference(*this, boosterTimerButtonIcon.alive(), "boosterTimerButtonIcon"))
        boosterTimerButtonIcon->sprite =
            IsBoosterOwned() ? availableTimerButtonIcon : unavailableTimerButtonIcon;
}

void UIPageGameplay::UpdateBoosterTextMaterial() {
    if (CheckReference(*this, boosterText.alive(), "boosterText"))
        boosterText->fontMaterial =
            IsBoosterOwned() ? availableTimerMaterial : unavailableTimerMaterial;
}

// With none owned the counter object is switched off, though SetAvailableBooster still writes 0
// into its text.
void UIPageGameplay::UpdateBoosterCounterGoState() {
    SetActive(boosterCounterGo, IsBoosterOwned(), "boosterCounterGo");
}
