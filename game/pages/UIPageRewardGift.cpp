/*
 * Pays a gift of hints and boosters at most once per showing. Both buttons end in Claim, directly
 * with a multiplier of 1 or after a rewarded advert with 2. The amounts are read for the labels in
 * OnShow and again at the claim, so they must be set before the showing and left alone during it.
 */
#include "game/pages/UIPageRewardGift.h"

#include "engine/data/Format.h"
#include "game/pages/GiftPayout.h"
#include "game/pages/PageActions.h"

engine::Task<> UIPageRewardGift::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, claimButton, "claimButton", [this] { Claim(1).Forget(); });
    PageActions::OnClick(*this, claimX2Button, "claimX2Button",
                         [this] { ClickClaimX2ButtonHandler(); });
}

engine::Task<> UIPageRewardGift::OnShow() {
    showing_ = showing_ + 1;
    claimed_ = false;
    PageActions::PlayClick(BonusSfxKey);
    if (auto* o = boosterGo.get_or_null()) o->SetActive(boosterAmountValue > 0);
    if (auto* o = hintGo.get_or_null()) o->SetActive(hintAmountValue > 0);
    if (auto* t = boosterAmountText.get_or_null())
        t->SetText(engine::Format(AmountFormat, static_cast<int>(boosterAmountValue)));
    if (auto* t = hintAmountText.get_or_null())
        t->SetText(engine::Format(AmountFormat, static_cast<int>(hintAmountValue)));
    co_await UIPageFadeCanvasGroup::OnShow();
}

void UIPageRewardGift::ClickClaimX2ButtonHandler() {
    // Nothing changes until the reward: an advert not ready or closed early leaves both claims.
    const int showing = showing_;
    // The number is captured by value: an advert started in showing 3 that pays during showing 4
    // fails the comparison.
    PageActions::ShowRewarded(*this, [this, showing] {
        if (showing == showing_) Claim(2).Forget();
    });
}

engine::Task<> UIPageRewardGift::Claim(int multiplier) {
    if (claimed_ || !isShown) co_return;
    // Set before the hide is awaited, so a second press during the fade pays nothing. A gift of 3
    // hints claimed at multiplier 2 adds 6.
    claimed_ = true;
    PageActions::PlayClick(ClickButtonSfxKey);
    currencyRepository->AddAmount(CurrencyType::Hint, multiplier * hintAmountValue);
    currencyRepository->AddAmount(CurrencyType::BoosterTimer, multiplier * boosterAmountValue);
    GiftPayout::Commit([] {});
    co_await Hide();
}
