#pragma once
// The advertising manager: one instance for the whole run (a second copy destroys itself), kept
// across scene loads. It shows rewarded, interstitial and app-open adverts and the two banners
// through the platform's advert service, and carries the remote settings the game reads.

#include <functional>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Event.h"

class ManagerAds : public engine::Behaviour {
public:
    // The single instance, or null.
    static ManagerAds* ins();

    // Editor-set.
    bool isMkt = false;
    std::string bannerAdUnitId = "YOUR_ANDROID_BANNER_AD_UNIT_ID";
    std::string interstitialAdUnitId = "YOUR_ANDROID_INTERSTITIAL_AD_UNIT_ID";
    std::string rewardedAdsAdUnitId = "YOUR_ANDROID_REWARDEDADS_AD_UNIT_ID";
    std::string appOpenAdUnitId = "YOUR_ANDROID_APP_OPEN_AD_UNIT_ID";
    std::string mrecAdUnitId = "YOUR_ANDROID_MREC_AD_UNIT_ID";

    // Remote settings.
    int timeShowAds = 30;
    int numberLevelUnlock = 1;
    bool isShowPopupToUnlockLevel = true;

    bool isShowingAds = false;
    int isFirstOpen = 0;

    Event<> OnShownRewarded;
    Event<> OnShownInterstitial;
    Event<> OnShowRewardedFailed;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows a rewarded advert; `callback` gets true once the reward is earned. None ready: raises
    // OnShowRewardedFailed, starts reloading, and never calls the callback.
    void ShowRewarded(std::function<void(bool)> callback);
    bool IsRewardedReady() const;
    // Shows an interstitial when one is ready; `onClosed` runs when it is gone, or at once.
    void ShowInterstitial(std::function<void()> onClosed = {});
    // Nothing in marketing mode. The first call ever only records the first opening.
    void ShowAppOpenAd();
    void ShowBanner();
    void HideBanner();
    void ShowBannerMrec();
    void HideBannerMrec();

    KW_REFLECT(ManagerAds, Behaviour, isMkt, bannerAdUnitId, interstitialAdUnitId,
               rewardedAdsAdUnitId, appOpenAdUnitId, mrecAdUnitId, timeShowAds, numberLevelUnlock,
               isShowPopupToUnlockLevel, ShowBanner, HideBanner, ShowBannerMrec, HideBannerMrec,
               ShowAppOpenAd)

private:
    void LoadAds();
    bool mrecCreated_ = false;
    std::function<void(bool)> rewardCallback_;
};
