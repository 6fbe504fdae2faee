/*
 * Shows progress towards a chest and, when one is waiting, fades over to its reward and pays it
 * once, plain or doubled after a rewarded advert. OnInit loads the count of opened chests; OnShow
 * resets the panels and starts a new showing; both claim buttons end in Claim, which pays, saves,
 * redraws and hides the page. Two members guard the asynchronous steps: showing_ numbers the
 * showings so that late fades and advert rewards can tell they are out of date, and claimed_ stops
 * a second claim within one showing.
 */
#include "game/pages/UIPageChest.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/pages/GiftPayout.h"
#include "game/pages/PageActions.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get_or_null()) o->SetActive(active);
}

void SetPanel(const engine::Ref<engine::CanvasGroup>& panel, bool active, float alpha) {
    if (auto* p = panel.get_or_null()) {
        p->gameObject()->SetActive(active);
        p->alpha = alpha;
    }
}

}  // namespace

engine::Task<> UIPageChest::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, closeButton, "closeButton",
                         [this] { ClickCloseButtonHandler().Forget(); });
    PageActions::OnClick(*this, claimButton, "claimButton", [this] { Claim(1, true).Forget(); });
    PageActions::OnClick(*this, claimX2Button, "claimX2Button",
                         [this] { ClickClaimX2ButtonHandler(); });
    if (auto* b = continueButton.get_or_null()) b->interactable = false;
    const int saved = saver->Load<int>(SavedKey(), 0);
    // A negative count would hand out chests nobody earned.
    numberOfOpenedChests = std::max(saved, 0);
    if (saved < 0)
        engine::Log::Warning(std::string(SavedKey()) + " holds " + std::to_string(saved) +
                             " chests opened; read as 0");
}

// PerChest has to be above zero, as it bounds the clamp and divides the fill. A count of 7 with 5
// per chest is written as 5 of 5. The casts to float keep the fraction: 2 of 5 fills 0.4, where
// integer division would give 0.
void UIPageChest::UpdateProgression() {
    const int per = PerChest();
    const int count = NewCount();
    const std::string text = engine::Format(ProgressionTextFormat, std::clamp(count, 0, per), per);
    for (const auto& t : progressionTexts)
        if (auto* p = t.get_or_null()) p->SetText(text);
    for (const auto& image : fillImages)
        if (auto* i = image.get_or_null())
            i->SetFillAmount(static_cast<float>(count) / static_cast<float>(per));
}

engine::Task<> UIPageChest::OnShow() {
    // A new number makes every fade or advert callback that captured the old one out of date.
    showing_ = showing_ + 1;
    claimed_ = false;
    // The panel fades of an earlier showing stop where they are.
    fadeOutChestTween.Kill();
    fadeInRewardTween.Kill();
    // The panels are reset only after both tweens are killed; a fade still running would write its
    // own alpha over these values.
    SetPanel(ProgressPanel(), true, 1);
    SetPanel(rewardPanel, false, 0);
    UpdateProgression();
    // Both tasks are created before either is awaited, so that the change of panels need not wait
    // for the page's own fade. OnShow ends when both are done.
    auto fadeIn = UIPageFadeCanvasGroup::OnShow();
    auto panel = UpdatePanel();
    co_await fadeIn;
    co_await panel;
}

engine::Task<> UIPageChest::UpdatePanel() {
    if (!HasChest()) co_return;
    auto fadeOut = FadeOutChestPanel();
    auto reward = ShowRewardPanel();
    co_await fadeOut;
    co_await reward;
}

engine::Task<> UIPageChest::FadeOutChestPanel() {
    // The Ref is kept beside the raw pointer because the panel may be gone once the tween has been
    // awaited; alive() is asked again before it is touched.
    auto panel = ProgressPanel();
    auto* group = panel.get_or_null();
    if (!group) co_return;
    const int showing = showing_;
    fadeOutChestTween.Kill();
    // Unscaled time lets the fade run even while the game's time scale is 0.
    fadeOutChestTween =
        engine::Tweens::To<float>(
            group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; },
            0.0f, fadeOutChestPanelDuration)
            .SetEase(fadeOutChestPanelEase)
            .SetUnscaledTime(true)
            .SetOwner(this);
    co_await engine::WaitForTween(fadeOutChestTween);
    // A fade overtaken by a later showing leaves that showing's panel alone.
    if (showing == showing_ && panel.alive()) panel->gameObject()->SetActive(false);
}

engine::Task<> UIPageChest::ShowRewardPanel() {
    SetActive(boosterGo, boosterAmountValue > 0);
    SetActive(hintGo, hintAmountValue > 0);
    if (auto* t = boosterAmountText.get_or_null())
        t->SetText(engine::Format(AmountFormat, boosterAmountValue));
    if (auto* t = hintAmountText.get_or_null())
        t->SetText(engine::Format(AmountFormat, hintAmountValue));
    co_await FadeInRewardPanel();
}

engine::Task<> UIPageChest::FadeInRewardPanel() {
    auto* group = rewardPanel.get_or_null();
    if (!group) co_return;
    // OnShow left this panel inactive at alpha 0, so it must be switched on before the fade can be
    // seen.
    group->gameObject()->SetActive(true);
    fadeInRewardTween.Kill();
    fadeInRewardTween =
        engine::Tweens::To<float>(
            group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; },
            1.0f, fadeInRewardPanelDuration)
            .SetEase(fadeInRewardPanelEase)
            .SetUnscaledTime(true)
            .SetOwner(this);
    co_await engine::WaitForTween(fadeInRewardTween);
}

void UIPageChest::ClickClaimX2ButtonHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    // Nothing changes until the reward: an advert not ready or closed early leaves both claims.
    const int showing = showing_;
    // The showing is captured with the callback: if the page was closed and shown again while the
    // advert ran, the numbers differ and the reward is not applied to the newer showing.
    PageActions::ShowRewarded(*this, [this, showing] {
        if (showing == showing_) OnShowRewardSuccessHandler(true);
    });
}

void UIPageChest::OnShowRewardSuccessHandler(bool) {
    // Not a plain claim: the click sound was already played when the button was pressed, so Claim
    // must not play it again.
    Claim(2, false).Forget();
}

void UIPageChest::AddCurrency(int multiplier) {
    // The amounts on the panel are the single ones; 3 hints with multiplier 2 add 6.
    currencyRepository->AddAmount(CurrencyType::Hint, multiplier * hintAmountValue);
    currencyRepository->AddAmount(CurrencyType::BoosterTimer, multiplier * boosterAmountValue);
}

engine::Task<> UIPageChest::Claim(int multiplier, bool plain) {
    // One chest per showing, and only a waiting one: a late reward after a plain claim, or a
    // claim on a page no longer shown, pays nothing.
    if (claimed_ || !isShown || !HasChest()) co_return;
    // Set before the first co_await, so a second tap while the page is hiding is turned away by
    // the check above.
    claimed_ = true;
    const bool collectAfter = CollectsAfterFadeOut();
    if (plain && collectAfter) PageActions::PlayClick(ClickButtonSfxKey);
    AddCurrency(multiplier);
    // Raised before the commit, because the lambda saves whatever the count is when it runs.
    numberOfOpenedChests = numberOfOpenedChests + 1;
    // Committed with the currency it paid.
    GiftPayout::Commit([this] { saver->Save(SavedKey(), static_cast<int>(numberOfOpenedChests)); });
    UpdateProgression();
    UpdateHomeBadge();
    GiftPayout::FlyIn(CurrencyType::Hint);
    GiftPayout::FlyIn(CurrencyType::BoosterTimer);
    // The collect sound plays once per claim, before the page hides or after it, as
    // CollectsAfterFadeOut decided at the start. A plain claim adds the click sound only in the
    // second case, where the collect sound comes late.
    if (!collectAfter) PageActions::PlayClick(CollectPointsSfxKey);
    co_await Hide();
    if (collectAfter) PageActions::PlayClick(CollectPointsSfxKey);
}

// Closing claims nothing: neither the currency nor the count of opened chests changes.
engine::Task<> UIPageChest::ClickCloseButtonHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    co_await Hide();
}
