/*
 * Hands the interstitial and rewarded work to two const AdWaterfall objects, passing itself along
 * so that what changes between calls can be kept in its own fields. The mediation service's
 * loaded, load-failed and displayed notices come in with an ad unit id and go straight to the
 * waterfall of their format, which in turn names the unit that can be shown now. Load requests
 * made too early are remembered until InitEvents. Paid notices go on to attribution and analytics,
 * and the remote keys overwrite the pacing fields once they are activated.
 */
#pragma once
// The advertising manager: one for the whole run (a later copy destroys itself and does nothing
// else), kept across scene loads. It gathers consent, starts both advert services, keeps the
// interstitial and rewarded waterfalls full, and shows interstitial, rewarded, app-open and
// banner adverts for the rest of the game. It carries the remote settings others read.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/MobileAds.h"
#include "game/ads/AdFloor.h"
#include "game/ads/AdWaterfall.h"
#include "game/ads/BannerMrec.h"
#include "game/ads/NativeInterstitial.h"
#include "game/core/Event.h"

class ManagerAds : public engine::Behaviour {
public:
    // Replaced by the remote key of the same name. It is read after activeNative and the native
    // advert's settings, so a bad value among those leaves this one as it was.
    bool isMkt = false;
    // The single manager: a checked handle, missing when there is none (using it then throws
    // the missing-object error; code that may run without one asks whether it is alive).
    static engine::Ref<ManagerAds> ins();
    std::string SDK_KEY;
    std::string bannerAdUnitId = "YOUR_ANDROID_BANNER_AD_UNIT_ID";
    engine::Color colorBanner{1, 1, 1, 1};
    std::string interstitialAdUnitId = "YOUR_ANDROID_INTERSTITIAL_AD_UNIT_ID";
    std::string rewardedAdsAdUnitId = "YOUR_ANDROID_REWARDEDADS_AD_UNIT_ID";
    std::function<void()> OnInterstitialClosed;
    std::function<void(bool)> OnCompleteRewardMethod;
    // Cool-down in seconds. The remote value replaces it, but zero or less falls back to 30: a
    // remote 45 gives 45, while 0 or -5 gives 30.
    int timeShowAds = 30;
    bool activeNative = true;
    bool isShowingAds = false;
    // A remote 0, which is also what a count with its low 32 bits clear turns into, is stored as
    // 1.
    int numberLevelUnlock = 1;
    bool isShowPopupToUnlockLevel = true;
    int indexShowNative = 3;
    // May be missing: SetControlParram looks it up with get_or_null and skips the hand-over when
    // there is no live object.
    engine::Ref<NativeInterstitial> nativeInterIngame;
    engine::Ref<BannerMrec> bannerMrec;
    // These three and the two strings below are filled together by GetRemoteValue, then passed on
    // unchanged to the native advert. Nothing in the remote reading interprets them.
    bool v1 = false, v2 = false, v3 = false;
    std::string ctaPos;
    std::string setCloseButtonSize;
    engine::Ref<engine::GameObject> canvasChe;
    int indexTypeShow = 0;
    Event<> OnShownRewarded;
    Event<> OnShownInterstitial;
    Event<> OnShowRewardedFailed;
    std::string highFloorInterstitialUnitAdId;
    std::string mediumFloorInterstitialUnitAdId;
    // Starts as NOT_READY, so nothing counts as loaded before the first notice. The rewarded
    // format has its own copy below, and the two must not be mixed.
    AdFloor currentLoadedInterAdFloor = AdFloor::NOT_READY;
    std::string highFloorRewardUnitAdId;
    std::string mediumFloorRewardUnitAdId;
    AdFloor currentLoadedRewardAdFloor = AdFloor::NOT_READY;
    int isFirstOpen = 0;
    // Attempts, loading flags and retry flags are held separately for the high, medium and normal
    // floors, so a failure on one floor can be counted without touching the others.
    int retryAttemptInterstitialHigh = 0, retryAttemptInterstitialMedium = 0,
        retryAttemptInterstitialNormal = 0;
    bool isLoadingInterstitialHigh = false, isLoadingInterstitialMedium = false,
         isLoadingInterstitialNormal = false;
    bool isRetryingInterstitialHigh = false, isRetryingInterstitialMedium = false,
         isRetryingInterstitialNormal = false;
    // The same set of fields again for rewarded adverts. A field added for one format needs its
    // twin here, because one algorithm serves both.
    int retryAttemptRewardHigh = 0, retryAttemptRewardMedium = 0, retryAttemptRewardNormal = 0;
    bool isLoadingRewardHigh = false, isLoadingRewardMedium = false, isLoadingRewardNormal = false;
    bool isRetryingRewardHigh = false, isRetryingRewardMedium = false,
         isRetryingRewardNormal = false;
    bool isCooldownInterstitial = false;
    std::string _adUnitId = "YOUR_APP_OPEN_AD_UNIT_ID";
    // Shared ownership: RegisterEventHandlers takes the same pointer, so code holding a copy keeps
    // the advert alive even if this field is replaced or emptied.
    std::shared_ptr<engine::AppOpenAd> appOpenAd;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // ---- show operations ----
    void ShowInterstitial();
    void ShowRewarded(std::function<void(bool)> callback);
    void ShowBanner();
    void HideBanner();
    void ShowBannerMrec();
    void HideBannerMrec();
    void ShowAppOpenAd();

    // ---- start-up ----
    void InitAds();
    void InitFbase();
    void StarCMP_Admob();
    bool isCMPConsent();
    void ResetCMP_Admob();
    // An empty optional means that the consent update ended without an error, so test it before
    // reading the error.
    void OnConsentInfoUpdated(std::optional<engine::FormError> consentError);
    void InitLoadAds();
    void InitializeMAX();
    void DisableB2BAdUnitIds();
    void InitEvents();
    void LoadAds();
    void LoadBanner();

    // ---- waterfalls (one algorithm for both formats, AdWaterfall) ----
    void LoadAllInterstitials() { Inter().LoadAll(*this); }
    // The three floor loaders differ in nothing but the AdFloor they pass. Behaviour common to the
    // floors belongs in AdWaterfall::LoadFloor, not in these wrappers.
    void LoadInterstitialHigh() { Inter().LoadFloor(*this, AdFloor::HIGH); }
    void LoadInterstitialMedium() { Inter().LoadFloor(*this, AdFloor::MEDIUM); }
    void LoadInterstitialNormal() { Inter().LoadFloor(*this, AdFloor::NORMAL); }
    void EnsureInterstitialWaterfall() { Inter().Ensure(*this); }
    void UpdateCurrentInterstitialFloor() { Inter().UpdateCurrentFloor(*this); }
    // Gives the ad unit that can be shown now, or nothing when no floor has one. A caller that
    // needs the id should test this result directly, since IsInterstitialReady makes the same
    // query and throws the id away.
    std::optional<std::string> GetCurrentInterstitialAdUnitId() {
        return Inter().CurrentUnit(*this);
    }
    bool IsInterstitialReady() { return GetCurrentInterstitialAdUnitId().has_value(); }
    void DisableInterstitialRetry() { Inter().DisableRetry(*this); }
    // This and the next call take an ad unit id, the form in which the mediation notices name an
    // advert, whereas the loaders above take the floor itself.
    void SetInterstitialNotReady(const std::string& id) { Inter().SetNotReady(*this, id); }
    void LoadInterstitialByAdUnit(const std::string& id) { Inter().LoadByAdUnit(*this, id); }

    // From here the calls mirror the interstitial ones on the second waterfall object. A change to
    // one group of wrappers usually has to be made in the other as well.
    void LoadAllRewardedAds() { Reward().LoadAll(*this); }
    void LoadRewardHigh() { Reward().LoadFloor(*this, AdFloor::HIGH); }
    void LoadRewardMedium() { Reward().LoadFloor(*this, AdFloor::MEDIUM); }
    void LoadRewardNormal() { Reward().LoadFloor(*this, AdFloor::NORMAL); }
    void EnsureRewardWaterfall() { Reward().Ensure(*this); }
    void UpdateCurrentRewardFloor() { Reward().UpdateCurrentFloor(*this); }
    // Follows the same rule as the interstitial query: an empty result means that no rewarded
    // advert is ready on any floor.
    std::optional<std::string> GetCurrentRewardAdUnitId() { return Reward().CurrentUnit(*this); }
    bool IsRewardedAdReady() { return GetCurrentRewardAdUnitId().has_value(); }
    void DisableRewardRetry() { Reward().DisableRetry(*this); }
    void SetRewardNotReady(const std::string& id) { Reward().SetNotReady(*this, id); }
    void LoadRewardByAdUnit(const std::string& id) { Reward().LoadByAdUnit(*this, id); }

    // Notices of the mediation service.
    void OnInterstitialLoadedEvent(const std::string& adUnitId) {
        Inter().OnLoaded(*this, adUnitId);
    }
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const engine::AdErrorInfo& e) {
        Inter().OnLoadFailed(*this, adUnitId, e);
    }
    // The waterfall gets the id alone here, without the manager, so this notice cannot change the
    // floor or loading fields. The loaded and load-failed notices do pass the manager.
    void OnInterstitialDisplayedEvent(const std::string& adUnitId) {
        Inter().OnDisplayed(adUnitId);
    }
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                              const engine::AdErrorInfo& e);
    void OnInterstitialHiddenEvent(const std::string& adUnitId);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId) {
        Reward().OnLoaded(*this, adUnitId);
    }
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const engine::AdErrorInfo& e) {
        Reward().OnLoadFailed(*this, adUnitId, e);
    }
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId) { Reward().OnDisplayed(adUnitId); }
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const engine::AdErrorInfo& e);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);
    void CompleteRewardedVideo(bool rewarded);

    // ---- inside the show operations ----
    bool CanShowAdsByLevel();
    engine::Task<> CoolDownInterstitial();
    void ShowInter(std::function<void()> callback);
    void ShowMaxInter(std::function<void()> callback);
    void Show1Native(std::function<void()> callback);
    void OnShowInterDone(std::function<void()> callback);
    void OnShowInterFailed(std::function<void()> callback);
    bool IsNotVietnam();
    void OnAppStateChanged(engine::AppState state);
    void LoadAppOpenAd();
    void RegisterEventHandlers(const std::shared_ptr<engine::AppOpenAd>& ad);
    // The pointer is tested first, so CanShowAd is not called when no advert is held. A held
    // advert that can no longer be shown also counts as unavailable.
    bool IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd(); }

    // ---- revenue reports ----
    void OnRevenueMAXPaidEvent(const std::string& adUnitId, const engine::AdInfo* adInfo);
    void SendRevenueMAXToAdjust(const std::string& adUnitId, const engine::AdInfo* adInfo);
    void SendRevenueMAXToFirebase(const std::string& adUnitId, const engine::AdInfo* adInfo);
    // Counterpart for the mobile advertising service, whose amounts arrive in micros and are
    // converted before they are checked and sent.
    void SendRevenueAdmob(const engine::AdValue* args);
    void SendRevenueAdmodToAdjust(const engine::AdValue* args);
    void SendRevenueAdmodToFirebase(const engine::AdValue* args);

    // ---- remote configuration ----
    // Fetches and activates once; the keys are then read in order, each into its field. A value
    // that cannot be read (engine::RemoteValueError) ends the reading there.
    void InitRemoteConfig();
    void ReadRemoteKeys();
    // The getters from here on ask the service again at each call and return the value, which
    // ReadRemoteKeys then stores. GetRemoteValue is the exception: it writes its five fields
    // itself and forwards them.
    int GetTimeShowAds();
    bool GetActiveNative();
    void GetRemoteValue();
    // Must run after the five fields are filled, because it sends their current contents to the
    // native advert.
    void SetControlParram();
    bool IsMkt();
    int GetIndexShowNative();
    int GetIndexTypeShow();
    int GetNumberLevelUnlock();
    bool GetIsShowPopupUnlockLevel();

    // True for the manager that is `ins` (a copy that destroyed itself is not).
    bool isInstance() const;

    // The ids, scene references and pacing settings are listed here, while run-time state such as
    // isShowingAds, the retry counters and the callbacks is left out. Renaming a listed member
    // changes the name it is reached by.
    KW_REFLECT(ManagerAds, Behaviour, isMkt, SDK_KEY, bannerAdUnitId, colorBanner,
               interstitialAdUnitId, rewardedAdsAdUnitId, timeShowAds, activeNative,
               numberLevelUnlock, isShowPopupToUnlockLevel, indexShowNative, nativeInterIngame,
               bannerMrec, canvasChe, indexTypeShow, highFloorInterstitialUnitAdId,
               mediumFloorInterstitialUnitAdId, highFloorRewardUnitAdId, mediumFloorRewardUnitAdId,
               _adUnitId, ShowInterstitial, ShowBanner, HideBanner, ShowBannerMrec, HideBannerMrec,
               ShowAppOpenAd)

private:
    // Lets the waterfall code, which is handed this manager, use private members such as
    // loadsWanted_ and eventsReady_.
    friend class AdWaterfall;
    static const AdWaterfall& Inter();
    static const AdWaterfall& Reward();
    void EndInterstitialShowing();
    void SetCover(bool on);

    // Loads asked for before the mediation service said it was ready; InitEvents runs them.
    bool loadsWanted_ = false;
    bool eventsReady_ = false;
    engine::ListenerId appStateListener_ = 0;
};
