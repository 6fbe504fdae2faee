/*
 * Runs the rating prompt from its delayed entrance to the player's answer. A showing passes
 * through the wait in OnBeforeShow, with waiting_ raised, and then through OnShow, which fades the
 * page and scales the panel together. The refusal date is loaded at initialisation, rewritten by
 * the cancel button and measured by IsEnoughIntervalDays. The showing itself does not consult that
 * check, so it has to be asked before the page is shown.
 */
#include "game/pages/UIPageRate.h"

#include <vector>

#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/SavedDate.h"
#include "game/pages/PageActions.h"

// A refusal 4 days and 23 hours old counts as 4 days, and 4 >= 5 fails; at exactly 5 days the
// prompt is allowed again.
bool UIPageRate::IsEnoughIntervalDays() const {
    // Whole days, fractions dropped: a refusal dated ahead of now counts no days at all.
    return (engine::Clock::Now() - lastRejectTime).Days() >= ShowRateIntervalTimeInDays;
}

engine::Task<> UIPageRate::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, acceptButton, "acceptButton",
                         [this] { ClickAcceptButtonHandler(); });
    PageActions::OnClick(*this, cancelButton, "cancelButton",
                         [this] { ClickCancelButtonHandler(); });
    const engine::DateTime now = engine::Clock::Now();
    // With no saved refusal the date falls back to five days before now, which already meets the
    // interval.
    lastRejectTime = LoadSavedDate(*saver, PlayerPrefsKey::LastRejectRateTime,
                                   now.AddDays(-ShowRateIntervalTimeInDays));
}

engine::Task<> UIPageRate::OnBeforeShow() {
    co_await UIPageFadeCanvasGroup::OnBeforeShow();
    // Raised for the delay alone, so DropIfWaiting cannot take down a prompt that has begun to
    // appear.
    waiting_ = true;
    co_await engine::Delay(DelayShowTime);
    waiting_ = false;
}

void UIPageRate::DropIfWaiting() {
    // A hide during the wait leaves the page hidden once the wait is over.
    if (isShown && waiting_) Hide().Forget();
}

engine::Task<> UIPageRate::OnShow() {
    // Set before the fade starts, or the panel would show for a moment at the size its last use
    // left it.
    if (panel.alive()) panel->SetLocalScale(startScale);
    std::vector<engine::Task<>> both;
    both.push_back(UIPageFadeCanvasGroup::OnShow());
    both.push_back(ScalePanelIn());
    // The showing is over when the slower of the fade and the scaling has finished.
    co_await engine::WhenAll(std::move(both));
}

engine::Task<> UIPageRate::ScalePanelIn() {
    if (!CheckReference(*this, panel.alive(), "panel")) co_return;
    // A tween left from an earlier showing would go on writing the same scale against the new one.
    showPanelTween.Kill();
    showPanelTween = engine::Tweens::Scale(*panel.get(), endScale, showPanelScaleDuration)
                         .SetEase(showPanelEase)
                         .SetOwner(this);
    co_await engine::WaitForTween(showPanelTween);
}

engine::Task<> UIPageRate::OnHide() {
    waiting_ = false;
    co_await UIPageFadeCanvasGroup::OnHide();
    if (panel.alive()) panel->SetLocalScale(startScale);
}

void UIPageRate::ClickAcceptButtonHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    engine::Application::OpenURL(StoreLinkPrefix + googlePlayBundleID);
    saver->Save(PlayerPrefsKey::Rate, "");
    saver->Save();
    Messenger::Broadcast(Message::Rate);
    Hide().Forget();
}

void UIPageRate::ClickCancelButtonHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    // The field is updated along with the save, so the interval counts from this refusal without
    // another OnInit; the saved text is culture-invariant, so it does not vary with the device's
    // language.
    lastRejectTime = engine::Clock::Now();
    saver->Save<std::string>(PlayerPrefsKey::LastRejectRateTime,
                             DateTimeExtension::ToStringInvariantCulture(lastRejectTime));
    saver->Save();
    Hide().Forget();
}
