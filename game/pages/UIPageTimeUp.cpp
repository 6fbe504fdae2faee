/*
 * The two buttons leave by different routes that both set the time scale to 1 and hide the page.
 * Rejecting announces the loss by messages and brings up the lose page; accepting goes through
 * PageActions::ShowRewarded, and the revival waits for its callback.
 */
#include "game/pages/UIPageTimeUp.h"

#include <memory>
#include <vector>

#include "engine/async/WhenAll.h"
#include "engine/core/Time.h"
#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/PageActions.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageLose.h"
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/UIManager.h"

engine::Task<> UIPageTimeUp::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, rejectButton, "rejectButton",
                         [this] { OnClickRejectHandler().Forget(); });
    PageActions::OnClick(*this, acceptButton, "acceptButton", [this] { OnClickAcceptHandler(); });
}

engine::Task<> UIPageTimeUp::OnClickRejectHandler() {
    ServiceLocator::Get<IAudioService>()->Play(ClickButtonSfxKey, AudioType::Sfx);
    // The reason goes out before LevelLose, so it is already set when the loss is handled.
    Messenger::Broadcast(Message::SetLosingReason,
                         ServiceLocator::Get<ILocalizationService>()->Localize(TimeUpID));
    Messenger::Broadcast(Message::LevelLose);
    engine::Time::SetTimeScale(1);
    // Awaiting both tasks together lets the lose page come up while this one goes, rather than
    // after it.
    std::vector<engine::Task<>> both;
    both.push_back(Hide());
    both.push_back(UIManager::Instance->GetPage<UIPageLose>()->Show());
    co_await engine::WhenAll(std::move(both));
}

void UIPageTimeUp::OnClickAcceptHandler() {
    ServiceLocator::Get<IAudioService>()->Play(ClickButtonSfxKey, AudioType::Sfx);
    PageActions::ShowRewarded(*this, [this] { OnShowRewardedSuccessHandler(true); });
}

engine::Task<> UIPageTimeUp::OnShow() {
    ServiceLocator::Get<IAudioService>()->Play(TimeUpSfxKey, AudioType::Sfx);
    co_await UIPageFadeCanvasGroup::OnShow();
    // A missing animator skips the ringing alone; the banner swap below still happens.
    if (CheckReference(*this, clockAnimator.alive(), "clockAnimator"))
        clockAnimator->Play(ClockAnimName);
    PageActions::BannerToMrec();
}

engine::Task<> UIPageTimeUp::OnHide() {
    if (auto ads = ManagerAds::ins()) ads->HideBannerMrec();
    co_await UIPageFadeCanvasGroup::OnHide();
}

void UIPageTimeUp::OnShowRewardedSuccessHandler(bool) {
    // The extra time is granted before the time scale returns to 1, so the level clock cannot run
    // on without it. The flag is not read.
    UIManager::Instance->GetPage<UIPageGameplay>()->Revive();
    engine::Time::SetTimeScale(1);
    Hide().Forget();
}
