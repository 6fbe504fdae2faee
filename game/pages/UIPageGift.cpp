/*
 * Turns closed adverts into hints the player collects by hand. Advert notices reach
 * IncreaseWatchVideoTimes, which sets canReceiveGift; a click then goes through ReceiveGift, which
 * pays the hint, clears the flag and stores the count. OnInit restores the window from the saver
 * before any button or advert can act on it. The button, the dots and the home page's badge are
 * redrawn from these fields after a change.
 */
#include "game/pages/UIPageGift.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/ManagerAds.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/SavedDate.h"
#include "game/pages/GiftPayout.h"
#include "game/pages/PageActions.h"
#include "game/pages/UIPageHome.h"

engine::Task<> UIPageGift::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    // An unreadable window start is kept aside and counts as no window.
    lastReceiveTime =
        LoadSavedDate(*saver, PlayerPrefsKey::LastFirstReceivedGiftTimeOfDay, engine::DateTime());
    ResetReceiveGiftTimesIfOverLimitation();
    PageActions::OnClick(*this, receiveButton, "receiveButton", [this] { ClickReceiveHandler(); });
    PageActions::OnClick(*this, closeButton, "closeButton",
                         [this] { ClickCloseHandler().Forget(); });
    if (auto ads = ManagerAds::ins()) {
        ads->OnShownRewarded.Add([this] { IncreaseWatchVideoTimes(); }, this);
        ads->OnShownInterstitial.Add([this] { IncreaseWatchVideoTimes(); }, this);
    }
}

void UIPageGift::ResetReceiveGiftTimesIfOverLimitation() {
    canReceiveGift = false;
    // Exactly 24 hours after the first gift still belongs to the window; anything later takes the
    // other branch.
    if (HasWindow() && engine::Clock::Now() - lastReceiveTime <= engine::TimeSpan::FromDays(1)) {
        const int saved = saver->Load<int>(PlayerPrefsKey::ReceiveGiftTime, 0);
        // A saved 7 is read as 5 and a saved -1 as 0, so the cap check and the dots get a count
        // within range.
        receiveGiftTimes = std::clamp(saved, 0, MaxReceivedPerDay);
        if (receiveGiftTimes != saved)
            engine::Log::Warning("UIPageGift: " + std::to_string(saved) +
                                 " gifts collected is outside the window's range; read as " +
                                 std::to_string(static_cast<int>(receiveGiftTimes)));
    } else {
        // The minimum date makes HasWindow false, so the next gift opens a new window. Only the
        // count is stored: the old start date stays saved, but it is past its day and is rejected
        // again on the next load.
        lastReceiveTime = engine::DateTime();
        receiveGiftTimes = 0;
        saver->Save(PlayerPrefsKey::ReceiveGiftTime, 0);
        saver->Save();
    }
    UpdateReceiveButton();
    UpdateCurrentProgression();
}

void UIPageGift::IncreaseWatchVideoTimes() {
    watchVideoTimes = watchVideoTimes + 1;
    // Four notices only raise the count; the fifth sets the flag and starts again from 0. With
    // five gifts already collected it returns before either happens.
    if (watchVideoTimes < WatchVideoTimesPerGift || receiveGiftTimes >= MaxReceivedPerDay) return;
    canReceiveGift = true;
    UpdateReceiveButton();
    watchVideoTimes = 0;
    GiftPayout::UpdateHome([](UIPageHome& home) { home.UpdateGiftNotifications(); });
}

void UIPageGift::ClickReceiveHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    ReceiveGift();
    GiftPayout::UpdateHome([](UIPageHome& home) { home.UpdateGiftNotifications(); });
}

void UIPageGift::ReceiveGift() {
    // Pays at most once per waiting gift, since the flag is cleared further down.
    if (!canReceiveGift) return;
    currencyRepo->AddAmount(CurrencyType::Hint, 1);
    // Must be read before lastReceiveTime is set, because HasWindow is true from then on.
    const bool opensWindow = !HasWindow();
    if (opensWindow) lastReceiveTime = engine::Clock::Now();
    receiveGiftTimes = receiveGiftTimes + 1;
    UpdateCurrentProgression();
    canReceiveGift = false;
    UpdateReceiveButton();
    // Committed with the hint it paid.
    GiftPayout::Commit([this, opensWindow] {
        // The start is written only for the first gift, so later ones do not lengthen the window.
        if (opensWindow)
            saver->Save(PlayerPrefsKey::LastFirstReceivedGiftTimeOfDay,
                        DateTimeExtension::ToStringInvariantCulture(lastReceiveTime));
        saver->Save(PlayerPrefsKey::ReceiveGiftTime, static_cast<int>(receiveGiftTimes));
    });
    GiftPayout::FlyIn(CurrencyType::Hint);
    PageActions::PlayClick(CollectPointsSfxKey);
}

void UIPageGift::UpdateCurrentProgression() {
    // With 2 gifts collected, dots 0 and 1 are on and the rest off. Dots without a live object are
    // passed over.
    for (size_t i = 0; i < progression.size(); ++i)
        if (auto* dot = progression[i].get_or_null())
            dot->SetActive(static_cast<int>(i) < receiveGiftTimes);
}

void UIPageGift::UpdateReceiveButton() {
    if (auto* b = receiveButton.get_or_null()) b->interactable = canReceiveGift;
}

void UIPageGift::UpdateAvailableHintText() {
    if (auto* t = availableHintText.get_or_null())
        t->SetText(std::to_string(currencyRepo->GetAmount(CurrencyType::Hint)));
}

engine::Task<> UIPageGift::OnShow() {
    UpdateAvailableHintText();
    // Removing the earlier listener first keeps it to one, even if the page is shown twice without
    // a hide.
    currencyRepo->OnCurrencyChanged().Remove(currencySubscription_);
    currencySubscription_ = currencyRepo->OnCurrencyChanged().Add(
        [this](CurrencyType type) {
            if (type == CurrencyType::Hint) UpdateAvailableHintText();
        },
        this);
    co_await UIPageFadeCanvasGroup::OnShow();
    PageActions::BannerToMrec();
}

engine::Task<> UIPageGift::OnHide() {
    co_await UIPageFadeCanvasGroup::OnHide();
    // Removed only after the base hide, so the hint total stays current while the page is closing.
    currencyRepo->OnCurrencyChanged().Remove(currencySubscription_);
    PageActions::MrecToBanner();
}

engine::Task<> UIPageGift::ClickCloseHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    co_await Hide();
}
