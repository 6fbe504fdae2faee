/*
 * Free functions that look up their service or advertising manager afresh at each call and keep no
 * state between calls. The banner swaps and the interstitial skip a missing manager silently,
 * while a rewarded request logs a warning. The ShowRewarded that takes an owner wraps its callback
 * in a liveness test and hands it to the ownerless one, which does the asking.
 */
#include "game/pages/PageActions.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Analytics.h"
#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/core/ServiceLocator.h"
#include "game/services/IAudioService.h"

namespace PageActions {

void OnClick(const engine::Component& owner, const engine::Ref<engine::Button>& button,
             const char* field, std::function<void()> handler) {
    if (CheckReference(owner, button.alive(), field))
        button->onClick.AddListener(std::move(handler), &owner);
}

void PlayClick(const std::string& soundId) {
    ServiceLocator::Get<IAudioService>()->Play(soundId, AudioType::Sfx);
}

void BannerToMrec() {
    if (auto ads = ManagerAds::ins()) {
        ads->HideBanner();
        ads->ShowBannerMrec();
    }
}

void MrecToBanner() {
    if (auto ads = ManagerAds::ins()) {
        ads->HideBannerMrec();
        ads->ShowBanner();
    }
}

void ShowInterstitial() {
    if (auto ads = ManagerAds::ins()) ads->ShowInterstitial();
}

void ShowRewarded(std::function<void()> paid) {
    auto ads = ManagerAds::ins();
    if (!ads) {
        engine::Log::Warning("No advertising manager: no rewarded advert can be shown");
        return;
    }
    ads->ShowRewarded([paid = std::move(paid)](bool) { paid(); });
}

void ShowRewarded(const engine::Component& owner, std::function<void()> paid) {
    // The advert can outlast the page, so a handle is captured by value and asked when the reward
    // arrives; a plain reference could dangle by then.
    engine::OwnerRef alive(&owner);
    ShowRewarded([alive, paid = std::move(paid)] {
        if (alive.alive()) paid();
    });
}

void LogEvent(const std::string& name) {
    engine::Analytics::Current().LogEvent(name);
}

}  // namespace PageActions
