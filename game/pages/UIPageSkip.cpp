/*
 * Offers to skip a lost level for a rewarded advert, with game time stopped while the offer is up.
 * A paid advert leads to SkipPaid, which ends in the Skip message; closing hides only this page
 * and tells the gameplay page to continue.
 */
#include "game/pages/UIPageSkip.h"

#include "engine/core/Time.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/pages/PageActions.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageLose.h"
#include "game/ui/UIManager.h"

engine::Task<> UIPageSkip::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, closeButton, "closeButton",
                         [this] { ClickCloseHandler().Forget(); });
    PageActions::OnClick(*this, watchButton, "watchButton", [this] { ClickWatchHandler(); });
}

engine::Task<> UIPageSkip::OnShow() {
    engine::Time::SetTimeScale(0);
    co_await UIPageFadeCanvasGroup::OnShow();
    PageActions::BannerToMrec();
}

engine::Task<> UIPageSkip::OnHide() {
    co_await UIPageFadeCanvasGroup::OnHide();
    PageActions::MrecToBanner();
    engine::Time::SetTimeScale(1);
}

void UIPageSkip::ClickWatchHandler() {
    PageActions::PlayClick(CLICK_BUTTON_SFX_KEY);
    // The hide waits for the reward, so an advert that does not pay leaves the offer standing.
    PageActions::ShowRewarded(*this, [this] { OnShownRewardedSuccessHandler(true); });
}

void UIPageSkip::OnShownRewardedSuccessHandler(bool) {
    SkipPaid().Forget();
}

engine::Task<> UIPageSkip::SkipPaid() {
    PageActions::LogEvent(LOG_SHOW_REWARD_SKIP);
    co_await Hide();
    // This page goes before the lose page under it, and both are down before Skip is sent.
    co_await UIManager::Instance->GetPage<UIPageLose>()->Hide();
    Messenger::Broadcast(Message::Skip);
}

engine::Task<> UIPageSkip::ClickCloseHandler() {
    PageActions::PlayClick(CLICK_BUTTON_SFX_KEY);
    co_await Hide();
    UIManager::Instance->GetPage<UIPageGameplay>()->ContinuePlaying();
}
