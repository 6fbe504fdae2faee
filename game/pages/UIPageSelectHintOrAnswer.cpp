/*
 * Sells the next hint or the whole answer from a popup that stops game time. While it is up it
 * listens for currency changes, so the count and the icons follow the balance. The hint button
 * hides the page first and then settles the price, while the answer button keeps the page up until
 * its advert has paid. Both end in a broadcast sent after the hide, when the time scale is back at
 * 1.
 */
#include "game/pages/UIPageSelectHintOrAnswer.h"

#include "engine/core/Time.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/pages/PageActions.h"
#include "game/pages/UIPageGameplay.h"
#include "game/ui/UIManager.h"

engine::Task<> UIPageSelectHintOrAnswer::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, hintButton, "hintButton", [this] { ClickHintHandler().Forget(); });
    PageActions::OnClick(*this, ansButton, "ansButton", [this] { ClickAnsHandler(); });
    PageActions::OnClick(*this, closeButton, "closeButton",
                         [this] { ClickCloseHandler().Forget(); });
}

engine::Task<> UIPageSelectHintOrAnswer::OnShow() {
    engine::Time::SetTimeScale(0);
    UpdateIcon();
    // The subscription reports changes only, so the icons and the count are also filled in
    // directly at each showing.
    currencySubscription_ = currencyRepository->OnCurrencyChanged().Add(
        [this](CurrencyType type) { OnCurrencyChangedHandler(type); }, this);
    ShowHintCount();
    co_await UIPageFadeCanvasGroup::OnShow();
    PageActions::BannerToMrec();
}

engine::Task<> UIPageSelectHintOrAnswer::OnHide() {
    co_await UIPageFadeCanvasGroup::OnHide();
    // Paired with the Add in OnShow: without it each showing would leave one more handler behind,
    // and one change would be handled several times.
    currencyRepository->OnCurrencyChanged().Remove(currencySubscription_);
    PageActions::MrecToBanner();
    engine::Time::SetTimeScale(1);
}

void UIPageSelectHintOrAnswer::UpdateIcon() {
    // The same test ClickHintHandler makes, so the icon tells how a press would be paid: with 0
    // hints the advert mark shows, with 1 or more the hint mark.
    const bool owned = currencyRepository->IsEnough(CurrencyType::Hint, 1);
    if (CheckReference(*this, iconHint.alive(), "iconHint")) iconHint->SetActive(owned);
    if (CheckReference(*this, iconAds.alive(), "iconAds")) iconAds->SetActive(!owned);
}

void UIPageSelectHintOrAnswer::SetAvailableHintText(const std::string& text) {
    if (CheckReference(*this, availableHintText.alive(), "availableHintText"))
        availableHintText->SetText(text);
}

void UIPageSelectHintOrAnswer::ShowHintCount() {
    SetAvailableHintText(std::to_string(currencyRepository->GetAmount(CurrencyType::Hint)));
}

void UIPageSelectHintOrAnswer::OnCurrencyChangedHandler(CurrencyType type) {
    // Changes to other currencies, such as the time booster, touch nothing shown here.
    if (type != CurrencyType::Hint) return;
    ShowHintCount();
    UpdateIcon();
}

engine::Task<> UIPageSelectHintOrAnswer::ClickHintHandler() {
    PageActions::PlayClick(clickButtonSound);
    co_await Hide();
    // Tested after the hide rather than at the press, so the choice between hint and advert
    // follows the balance at the moment of payment.
    if (currencyRepository->IsEnough(CurrencyType::Hint, 1)) {
        currencyRepository->SubtractAmount(CurrencyType::Hint, 1);
        Messenger::Broadcast(Message::ShowHint);
        co_return;
    }
    // The page is down by the time the advert pays: the reward is the level's, not the page's.
    PageActions::ShowRewarded([] {
        PageActions::LogEvent(LOG_SHOW_REWARD_HINT);
        Messenger::Broadcast(Message::ShowHint);
        Messenger::Broadcast(Message::WatchAdsToUseCurrencyPower, CurrencyType::Hint);
    });
}

void UIPageSelectHintOrAnswer::ClickAnsHandler() {
    PageActions::PlayClick(clickButtonSound);
    // Only the reward hides the page, so an advert that does not pay leaves the player with the
    // same choices.
    PageActions::ShowRewarded(*this, [this] { OnShowRewardedHandler(true); });
}

void UIPageSelectHintOrAnswer::OnShowRewardedHandler(bool) {
    AnswerPaid().Forget();
}

engine::Task<> UIPageSelectHintOrAnswer::AnswerPaid() {
    PageActions::LogEvent(LOG_SHOW_REWARD_ANSWER);
    // Awaited first, so that the answer is asked for once this page is gone and time runs again.
    co_await Hide();
    Messenger::Broadcast(Message::ShowAnswer);
}

engine::Task<> UIPageSelectHintOrAnswer::ClickCloseHandler() {
    PageActions::PlayClick(clickButtonSound);
    co_await Hide();
    // Of the three buttons only close tells the gameplay page to continue; the other two hand over
    // by message.
    UIManager::Instance->GetPage<UIPageGameplay>()->ContinuePlaying();
}

std::vector<std::string> UIPageSelectHintOrAnswer::GetAllAudioIds() const {
    return audioContainer ? audioContainer->GetAllIds() : std::vector<std::string>{};
}
