/*
 * Drives the game's adverts from service start-up and user consent to loading, showing and revenue
 * notices. One manager survives scene changes; it starts the mobile advertising service for the
 * app-open advert and the rectangle banner, and the mediation service for interstitials, rewarded
 * adverts and the bottom banner. Mediation handlers are attached once that service is ready, and
 * loads asked for earlier wait until then. A showing picks a loaded unit, sets isShowingAds and
 * ends through the service's notices, which clear the flag and load again. That flag also keeps
 * rewarded requests and app-open adverts from cutting in.
 */
#include "game/ads/ManagerAds.h"

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Format.h"
#include "engine/data/Json.h"
#include "engine/data/PreferenceStore.h"
#include "engine/platform/Analytics.h"
#include "game/ads/PlayerPrefsNative.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsKey.h"

using engine::FullscreenFormat;

namespace {

engine::Ref<ManagerAds>& Instance() {
    static engine::Ref<ManagerAds> instance;
    return instance;
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

engine::AdMediation& Mediation() {
    return engine::AdMediation::Current();
}

}  // namespace

// Empty before the first manager wakes and again after it is destroyed, so callers have to test
// the result.
engine::Ref<ManagerAds> ManagerAds::ins() {
    return Instance();
}

bool ManagerAds::isInstance() const {
    return Instance().get_or_null() == this;
}

// Describes the interstitial floors from the highest to the normal one. The entries are pointers
// to members, not values, so this one static table reads the unit ids and the loading and retry
// state from whichever manager it is used with.
const AdWaterfall& ManagerAds::Inter() {
    static const AdWaterfall w(
        FullscreenFormat::Interstitial, "[ADS][INTER] ",
        {AdWaterfall::Floor{"HIGH", &ManagerAds::highFloorInterstitialUnitAdId,
                            &ManagerAds::retryAttemptInterstitialHigh,
                            &ManagerAds::isLoadingInterstitialHigh,
                            &ManagerAds::isRetryingInterstitialHigh},
         AdWaterfall::Floor{"MEDIUM", &ManagerAds::mediumFloorInterstitialUnitAdId,
                            &ManagerAds::retryAttemptInterstitialMedium,
                            &ManagerAds::isLoadingInterstitialMedium,
                            &ManagerAds::isRetryingInterstitialMedium},
         AdWaterfall::Floor{"NORMAL", &ManagerAds::interstitialAdUnitId,
                            &ManagerAds::retryAttemptInterstitialNormal,
                            &ManagerAds::isLoadingInterstitialNormal,
                            &ManagerAds::isRetryingInterstitialNormal}},
        &ManagerAds::currentLoadedInterAdFloor);
    return w;
}

// The rewarded counterpart of Inter(), with its own ids, counters and flags, so that the two
// formats load and retry without touching each other's state.
const AdWaterfall& ManagerAds::Reward() {
    static const AdWaterfall w(
        FullscreenFormat::Rewarded, "[ADS][REWARD] ",
        {AdWaterfall::Floor{"HIGH", &ManagerAds::highFloorRewardUnitAdId,
                            &ManagerAds::retryAttemptRewardHigh, &ManagerAds::isLoadingRewardHigh,
                            &ManagerAds::isRetryingRewardHigh},
         AdWaterfall::Floor{"MEDIUM", &ManagerAds::mediumFloorRewardUnitAdId,
                            &ManagerAds::retryAttemptRewardMedium,
                            &ManagerAds::isLoadingRewardMedium,
                            &ManagerAds::isRetryingRewardMedium},
         AdWaterfall::Floor{
             "NORMAL", &ManagerAds::rewardedAdsAdUnitId, &ManagerAds::retryAttemptRewardNormal,
             &ManagerAds::isLoadingRewardNormal, &ManagerAds::isRetryingRewardNormal}},
        &ManagerAds::currentLoadedRewardAdFloor);
    return w;
}

// ---- life cycle ----

void ManagerAds::Awake() {
    if (auto existing = ins(); existing && existing.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Must be set before OnEnable and Start run: both return early for a manager that is not the
    // held instance.
    Instance() = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ManagerAds::OnEnable() {
    // A copy on its way out starts nothing: no second service start, consent or analytics.
    if (!isInstance()) return;
    InitAds();
    InitFbase();
}

void ManagerAds::Start() {
    if (!isInstance()) return;
    StarCMP_Admob();
    isFirstOpen = engine::PreferenceStore::Current().GetInt("isFirstOpen", 0);
}

void ManagerAds::OnDestroy() {
    // A listener id of 0 means none was added, as on a copy, whose Start returns before the
    // service is initialised.
    if (appStateListener_) engine::MobileAds::Current().appStateChanged.Remove(appStateListener_);
    appStateListener_ = 0;
    if (isInstance()) Instance().Reset();
}

// ---- start-up ----

void ManagerAds::InitAds() {
    auto& mobile = engine::MobileAds::Current();
    mobile.SetPauseAppOnBackground(true);
    mobile.SetRaiseEventsOnMainThread(true);
}

void ManagerAds::InitFbase() {
    engine::Ref<ManagerAds> me(this);
    engine::Analytics::Current().CheckAndFixDependencies(
        this, [me](const engine::DependencyCheck& check) {
            using Outcome = engine::DependencyCheck::Outcome;
            // The outcome is tested before the status, which is looked at only when the check
            // itself ran through. Collection and remote config start just for the Available
            // status; the other results are logged and the game goes on without them.
            if (check.outcome == Outcome::Canceled) {
                engine::Log::Error("Firebase initialization was canceled.");
            } else if (check.outcome == Outcome::Faulted) {
                engine::Log::Error("Firebase initialization failed: " + check.error);
            } else if (check.status == engine::DependencyStatus::Available) {
                engine::Analytics::Current().SetCollectionEnabled(true);
                if (me) me->InitRemoteConfig();
                engine::Log::Debug("Firebase initialized successfully.");
            } else {
                engine::Log::Error(std::string("Firebase dependencies are not available: ") +
                                   engine::ToString(check.status));
            }
        });
}

void ManagerAds::StarCMP_Admob() {
    engine::Log::Error(std::string("CMP: START :isCMPConsent: ") + TrueFalse(isCMPConsent()));
    // Starts both advertising services without waiting for the consent answer. The consent flow
    // calls LoadAds when it ends, and LoadAds holds the request back if mediation is not ready by
    // then.
    InitLoadAds();
    if (isCMPConsent())
        Mediation().SetHasUserConsent(true);
    else
        ResetCMP_Admob();
}

bool ManagerAds::isCMPConsent() {
    std::string text;
    // The consent string is kept in a different place on each platform: Android's native
    // preferences, or the engine's preference store on iPhone. Elsewhere there is no string to
    // read and consent counts as given, so the form is skipped there.
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            text = KV::Utils::PlayerPrefsNative::GetString("IABTCF_AddtlConsent", "");
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            text = engine::PreferenceStore::Current().GetString("IABTCF_AddtlConsent", "");
            break;
        case engine::RuntimePlatform::Other:
            return true;
    }
    engine::Log::Error("CMPString: " + text);
    return text.find("2878") != std::string::npos || text.size() > 3;
}

void ManagerAds::ResetCMP_Admob() {
    auto& consent = engine::ConsentForm::Current();
    consent.Reset();
    engine::Ref<ManagerAds> me(this);
    consent.Update(false, this, [me](std::optional<engine::FormError> error) {
        if (me) me->OnConsentInfoUpdated(std::move(error));
    });
}

void ManagerAds::OnConsentInfoUpdated(std::optional<engine::FormError> consentError) {
    if (consentError) {
        Mediation().SetHasUserConsent(true);
        LoadAds();
        engine::Log::Error(consentError->message);
        return;
    }
    // Stops game time while the consent form may be up. The answer's error branch and its normal
    // branch both set the scale back to 1; a new way out of that callback has to do the same or
    // the game stays frozen.
    engine::Time::SetTimeScale(0);
    engine::Ref<ManagerAds> me(this);
    engine::ConsentForm::Current().LoadAndShowConsentFormIfRequired(
        this, [me](std::optional<engine::FormError> formError) {
            if (!me) return;
            if (formError) {
                engine::Time::SetTimeScale(1);
                Mediation().SetHasUserConsent(true);
                me->LoadAds();
                engine::Log::Error(formError->message);
                return;
            }
            // Stays false unless the service allows requests and the consent string passes. The
            // string is read again here because the form the player has just answered can have
            // changed it.
            bool consent = false;
            if (engine::ConsentForm::Current().CanRequestAds()) {
                engine::Log::Error(std::string("CMP: START 03 : ") + TrueFalse(me->isCMPConsent()));
                consent = me->isCMPConsent();
            }
            Mediation().SetHasUserConsent(consent);
            engine::Time::SetTimeScale(1);
            me->LoadAds();
        });
}

void ManagerAds::InitLoadAds() {
    engine::Ref<ManagerAds> me(this);
    // The app-state listener, the app-open advert and the rectangle banner wait for this service
    // to start, whereas mediation is started below without waiting for it. The listener's id is
    // kept so that OnDestroy can remove it.
    engine::MobileAds::Current().Initialize(this, [me] {
        if (!me) return;
        me->appStateListener_ = engine::MobileAds::Current().appStateChanged.Add(
            [me](engine::AppState state) {
                if (me) me->OnAppStateChanged(state);
            },
            me.get());
        me->LoadAppOpenAd();
        if (me->bannerMrec) me->bannerMrec->LoadAdMrec();
    });
    engine::Log::Debug("ManagerAds mediation Start");
    InitializeMAX();
}

void ManagerAds::InitializeMAX() {
    auto& mediation = Mediation();
    mediation.SetSdkKey(SDK_KEY);
    DisableB2BAdUnitIds();
    engine::Ref<ManagerAds> me(this);
    // Added before InitializeSdk so that the notice cannot arrive without a listener. The key and
    // the extra parameter are likewise set before the service starts.
    mediation.initialized.Add(
        [me] {
            if (me) me->InitEvents();
        },
        this);
    mediation.InitializeSdk(this);
}

// Joins the six interstitial and rewarded unit ids with commas and leaves out empty ones: \"a\",
// \"\" and \"b\" give \"a,b\". When all are empty the parameter is not set.
void ManagerAds::DisableB2BAdUnitIds() {
    std::string joined;
    for (const std::string* id :
         {&highFloorInterstitialUnitAdId, &mediumFloorInterstitialUnitAdId, &interstitialAdUnitId,
          &highFloorRewardUnitAdId, &mediumFloorRewardUnitAdId, &rewardedAdsAdUnitId}) {
        if (id->empty()) continue;
        if (!joined.empty()) joined += ",";
        joined += *id;
    }
    if (!joined.empty()) Mediation().SetExtraParameter("disable_b2b_ad_unit_ids", joined);
}

// Runs when mediation reports that it is ready. For each format the handlers are attached before
// its first load, so that a quick answer is not lost. LoadAds is opened at the very end, when the
// three formats are set up.
void ManagerAds::InitEvents() {
    auto& mediation = Mediation();
    engine::Ref<ManagerAds> me(this);
    // Each handler is bound to this manager: nothing calls into it once it is gone.
    auto& r = mediation.rewarded;
    r.loaded.Add(
        [me](const std::string& id, const engine::AdInfo&) { me->OnRewardedAdLoadedEvent(id); },
        this);
    r.loadFailed.Add([me](const std::string& id,
                          const engine::AdErrorInfo& e) { me->OnRewardedAdLoadFailedEvent(id, e); },
                     this);
    r.displayed.Add(
        [me](const std::string& id, const engine::AdInfo&) { me->OnRewardedAdDisplayedEvent(id); },
        this);
    r.clicked.Add([](const std::string&, const engine::AdInfo&) {}, this);
    // One handler serves the rewarded, interstitial and banner lists, so the three formats report
    // revenue the same way.
    auto revenue = [me](const std::string& id, const engine::AdInfo& info) {
        me->OnRevenueMAXPaidEvent(id, &info);
    };
    r.revenuePaid.Add(revenue, this);
    r.hidden.Add(
        [me](const std::string& id, const engine::AdInfo&) { me->OnRewardedAdHiddenEvent(id); },
        this);
    r.displayFailed.Add(
        [me](const std::string& id, const engine::AdErrorInfo& e, const engine::AdInfo&) {
            me->OnRewardedAdFailedToDisplayEvent(id, e);
        },
        this);
    r.receivedReward.Add([me](const std::string& id, const engine::AdReward&,
                              const engine::AdInfo&) { me->OnRewardedAdReceivedRewardEvent(id); },
                         this);
    DisableRewardRetry();
    LoadAllRewardedAds();

    auto& i = mediation.interstitial;
    i.loaded.Add(
        [me](const std::string& id, const engine::AdInfo&) { me->OnInterstitialLoadedEvent(id); },
        this);
    i.loadFailed.Add(
        [me](const std::string& id, const engine::AdErrorInfo& e) {
            me->OnInterstitialLoadFailedEvent(id, e);
        },
        this);
    i.displayed.Add([me](const std::string& id,
                         const engine::AdInfo&) { me->OnInterstitialDisplayedEvent(id); },
                    this);
    i.clicked.Add([](const std::string&, const engine::AdInfo&) {}, this);
    i.hidden.Add(
        [me](const std::string& id, const engine::AdInfo&) { me->OnInterstitialHiddenEvent(id); },
        this);
    i.displayFailed.Add(
        [me](const std::string& id, const engine::AdErrorInfo& e, const engine::AdInfo&) {
            me->OnInterstitialAdFailedToDisplayEvent(id, e);
        },
        this);
    i.revenuePaid.Add(revenue, this);
    DisableInterstitialRetry();
    LoadAllInterstitials();

    mediation.CreateBanner(bannerAdUnitId, engine::BannerPosition::BottomCenter);
    mediation.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    mediation.SetBannerBackgroundColor(bannerAdUnitId, colorBanner);
    auto& b = mediation.banner;
    for (auto* list : {&b.loaded, &b.clicked, &b.expanded, &b.collapsed})
        list->Add([](const std::string&, const engine::AdInfo&) {}, this);
    b.revenuePaid.Add(revenue, this);
    b.loadFailed.Add([](const std::string&, const engine::AdErrorInfo&) {}, this);
    LoadBanner();
    // The banner is loaded ahead of time but kept out of sight until ShowBanner is called.
    HideBanner();

    // From here on LoadAds loads directly. A consent answer that came before mediation was ready
    // has left loadsWanted_ set; however many requests there were, they are served by this single
    // call.
    eventsReady_ = true;
    if (loadsWanted_) {
        loadsWanted_ = false;
        LoadAds();
    }
}

void ManagerAds::LoadAds() {
    // Before the mediation service is ready nothing may be loaded: the answers would find no
    // handler, and the floor would stay "loading" for the run. The start of the handlers runs
    // what was asked for.
    if (!eventsReady_) {
        loadsWanted_ = true;
        return;
    }
    // Loading is followed by hiding here as well, so calling LoadAds while the banner is visible
    // takes it off the screen.
    LoadBanner();
    HideBanner();
    LoadAllInterstitials();
    LoadAllRewardedAds();
}

void ManagerAds::LoadBanner() {
    engine::Log::Debug("Load Banner");
    Mediation().LoadBanner(bannerAdUnitId, this);
}

// ---- waterfall notices that end a showing ----

void ManagerAds::OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                                      const engine::AdErrorInfo& e) {
    engine::Log::Warning(
        engine::Format("[ADS][INTER] DISPLAY FAILED | {0} | {1}", adUnitId, e.message));
    // The unit is marked not ready before it is loaded again, so that the failed advert is not
    // offered to the next showing.
    SetInterstitialNotReady(adUnitId);
    isShowingAds = false;
    LoadInterstitialByAdUnit(adUnitId);
    // The showing ends as one with no advert ready would: the cover comes off and the banner
    // back. Its continuation is dropped, so a later hidden notice cannot run it.
    OnInterstitialClosed = nullptr;
    EndInterstitialShowing();
}

// Does not clear isShowingAds itself. That happens in the continuation stored by ShowMaxInter:
// OnShowInterDone clears it, or, when a native advert follows, EndInterstitialShowing does so
// after that one closes.
void ManagerAds::OnInterstitialHiddenEvent(const std::string& adUnitId) {
    engine::Log::Debug("[ADS][INTER] HIDDEN | " + adUnitId);
    SetInterstitialNotReady(adUnitId);
    // Raised as its rewarded twin is: when the advert leaves the screen.
    OnShownInterstitial.Invoke();
    if (OnInterstitialClosed) {
        // Runs a copy, because the continuation may start another showing, which assigns
        // OnInterstitialClosed while the old function is still running.
        auto closed = OnInterstitialClosed;  // stays set until the next showing replaces it
        closed();
    }
    LoadInterstitialByAdUnit(adUnitId);
    EnsureInterstitialWaterfall();
}

void ManagerAds::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                                  const engine::AdErrorInfo& e) {
    engine::Log::Warning(
        engine::Format("[ADS][REWARD] DISPLAY FAILED | {0} | {1}", adUnitId, e.message));
    SetRewardNotReady(adUnitId);
    isShowingAds = false;
    LoadRewardByAdUnit(adUnitId);
}

void ManagerAds::OnRewardedAdHiddenEvent(const std::string& adUnitId) {
    engine::Log::Debug("[ADS][REWARD] HIDDEN | " + adUnitId);
    SetRewardNotReady(adUnitId);
    // Listeners run while isShowingAds is still true, so a ShowRewarded call made from one of them
    // is ignored.
    OnShownRewarded.Invoke();
    isShowingAds = false;
    LoadRewardByAdUnit(adUnitId);
    EnsureRewardWaterfall();
}

void ManagerAds::OnRewardedAdReceivedRewardEvent(const std::string&) {
    CompleteRewardedVideo(true);
}

void ManagerAds::CompleteRewardedVideo(bool rewarded) {
    if (!OnCompleteRewardMethod) return;
    // The slot is emptied before the call. A second reward notice then finds nothing to run, and a
    // callback that asks for another advert can store its own function without having it wiped
    // afterwards.
    auto callback = std::move(OnCompleteRewardMethod);
    OnCompleteRewardMethod = nullptr;
    callback(rewarded);
}

// ---- show operations ----

void ManagerAds::ShowInterstitial() {
    // The gates run from the marketing switch through the level count to the cool-down. The
    // cool-down starts with the request, before it is known whether an advert is ready, so a
    // request that finds none uses it up too.
    if (isMkt) return;
    if (!CanShowAdsByLevel()) return;
    if (isCooldownInterstitial) return;
    CoolDownInterstitial().Forget();
    ShowInter(nullptr);
}

bool ManagerAds::CanShowAdsByLevel() {
    std::string text = engine::PreferenceStore::Current().GetString(PlayerPrefsKey::LevelRepo, "");
    // With no saved levels there is no advert. Otherwise more than two levels must be permanently
    // unlocked: 2 is refused and 3 is the first count that passes.
    if (text.empty()) return false;
    try {
        return engine::FromJson<LevelRepository>(text).NumberLevelsUnlockedPermanent() > 2;
    } catch (const std::exception& e) {
        // A page asking for an advert must not fail over a broken save: no advert then.
        engine::Log::Warning(std::string("[ADS][INTER] saved levels cannot be read: ") + e.what());
        return false;
    }
}

engine::Task<> ManagerAds::CoolDownInterstitial() {
    isCooldownInterstitial = true;
    try {
        co_await engine::Delay(static_cast<float>(timeShowAds), destroyCancellationToken());
    } catch (const engine::OperationCanceledException&) {
        engine::Log::Warning("Cancel cool down interstitial");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cool down interstitial: ") + e.what());
    }
    // Reached after a cancelled or failed wait as well as a full one, since both catches fall
    // through to it; otherwise the flag would block interstitials from then on.
    isCooldownInterstitial = false;
}

bool ManagerAds::IsNotVietnam() {
    // Goes by the device's language, not its location: a phone set to English counts as not
    // Vietnamese wherever it is used.
    bool notVietnam = engine::Application::systemLanguage() != engine::SystemLanguage::Vietnamese;
    engine::Log::Debug(std::string("----------------") + TrueFalse(notVietnam));
    return notVietnam;
}

void ManagerAds::SetCover(bool on) {
    if (auto* cover = canvasChe.get_or_null()) cover->SetActive(on);
}

void ManagerAds::ShowInter(std::function<void()> callback) {
    // A native advert follows the interstitial only if this holds and indexTypeShow is 1. The
    // counter is read before ShowMaxInter lowers it: starting from 2, two interstitials are shown
    // plainly and the third request can chain.
    bool chain = IsNotVietnam() && indexShowNative <= 0 && activeNative;
    engine::Ref<ManagerAds> me(this);
    std::function<void()> next;
    if (chain && indexTypeShow == 1) {
        // Raised before the interstitial so that the game is already covered when that advert
        // closes and the native one takes over. The continuation lowers it, and Show1Native raises
        // it again if it has an advert to show.
        SetCover(true);
        next = [me, callback] {
            if (!me) return;
            me->SetCover(false);
            me->Show1Native(callback);
        };
    } else {
        next = [me, callback] {
            if (me) me->OnShowInterDone(callback);
        };
    }
    ShowMaxInter(std::move(next));
}

void ManagerAds::ShowMaxInter(std::function<void()> callback) {
    auto unit = GetCurrentInterstitialAdUnitId();
    if (!unit) {
        // The continuation still runs when no interstitial is ready, so callers are not left
        // waiting, and a chained request goes on to try the native advert.
        OnShowInterFailed(callback);
        return;
    }
    isShowingAds = true;
    // Counts shown interstitials only, as a request without a ready unit has returned above.
    indexShowNative -= 1;
    // Stored before Show, so that the hidden notice finds the continuation of this showing and not
    // that of the one before.
    OnInterstitialClosed = [callback] {
        if (callback) callback();
    };
    Mediation().Show(FullscreenFormat::Interstitial, *unit, this);
    HideBanner();
    engine::Analytics::Current().LogEvent("SHOW_INTER");
}

void ManagerAds::OnShowInterDone(std::function<void()> callback) {
    ShowBanner();
    // Runs before the flag is cleared, so after a shown interstitial a rewarded request made
    // inside the callback is still ignored.
    if (callback) callback();
    isShowingAds = false;
    EnsureInterstitialWaterfall();
}

void ManagerAds::OnShowInterFailed(std::function<void()> callback) {
    OnShowInterDone(std::move(callback));
}

// Ends a showing without a continuation, for a failed display and for the native advert. Lowering
// the cover is harmless when it was not up.
void ManagerAds::EndInterstitialShowing() {
    SetCover(false);
    ShowBanner();
    isShowingAds = false;
    EnsureInterstitialWaterfall();
}

void ManagerAds::Show1Native(std::function<void()> callback) {
    auto* native = nativeInterIngame.get_or_null();
    // Without a loaded native advert the showing ends as a plain interstitial does, and the
    // callback runs.
    if (!native || !native->IsNativeFullLoaded()) {
        OnShowInterDone(std::move(callback));
        return;
    }
    // When an interstitial came first, isShowingAds is still true from it and stays so until the
    // handler below runs, which keeps app-open adverts away while the native one is up.
    SetCover(true);
    engine::Ref<ManagerAds> me(this);
    engine::Ref<NativeInterstitial> shown(native);
    // The showing ends once, by the close or the failure, whichever comes first: a failure
    // notice left set would end other adverts' showings at every later failed load.
    auto end = [me, shown] {
        if (shown) {
            shown->OnInterCloseEvent = nullptr;
            shown->OnInterLoadedFailEvent = nullptr;
        }
        if (me) me->EndInterstitialShowing();
    };
    native->OnInterCloseEvent = end;
    native->OnInterLoadedFailEvent = end;
    native->ShowNativeFull();
}

void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
    // One callback slot: while an advert is up a second request would take the first caller's.
    if (isShowingAds) {
        engine::Log::Debug("[ADS][REWARD] an advert is showing; this request is ignored");
        return;
    }
    auto unit = GetCurrentRewardAdUnitId();
    if (!unit) {
        // Callers learn of a missing advert through this event; the callback they passed is
        // neither stored nor called. The waterfall is then asked to load, so that a later request
        // can succeed.
        OnShowRewardedFailed.Invoke();
        EnsureRewardWaterfall();
        return;
    }
    // Stored before Show, so that the reward notice finds it. The flag set next turns away further
    // requests, which would otherwise overwrite this slot.
    OnCompleteRewardMethod = std::move(callback);
    isShowingAds = true;
    Mediation().Show(FullscreenFormat::Rewarded, *unit, this);
    engine::Analytics::Current().LogEvent("SHOW_REWARDED");
}

void ManagerAds::ShowBanner() {
    Mediation().ShowBanner(bannerAdUnitId);
}

void ManagerAds::HideBanner() {
    Mediation().HideBanner(bannerAdUnitId);
}

void ManagerAds::ShowBannerMrec() {
    // The marketing switch blocks showing but not hiding, so a rectangle that is already up can
    // still be taken down.
    if (isMkt) return;
    auto* mrec = bannerMrec.get_or_null();
    if (!mrec || !mrec->_bannerView) return;
    mrec->_bannerView->Show();
}

void ManagerAds::HideBannerMrec() {
    auto* mrec = bannerMrec.get_or_null();
    if (!mrec || !mrec->_bannerView) return;
    mrec->_bannerView->Hide();
}

// ---- app-open advert ----

void ManagerAds::LoadAppOpenAd() {
    // The old advert is destroyed before the new request, so at most one is held. Until the answer
    // arrives, and after a failed load, appOpenAd is empty and ShowAppOpenAd treats it as not
    // ready.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    engine::Log::Debug("Loading the app open ad.");
    engine::Ref<ManagerAds> me(this);
    engine::MobileAds::Current().LoadAppOpenAd(
        _adUnitId, this,
        [me](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
            if (!me) return;
            if (error || !ad) {
                engine::Log::Error("app open ad failed to load an ad with error : " +
                                   (error ? error->message : std::string("no advert")));
                return;
            }
            engine::Log::Debug("App open ad loaded with response : " + ad->ResponseInfo());
            me->appOpenAd = ad;
            me->RegisterEventHandlers(ad);
        });
}

// Handlers belong to a single advert, not to the service, so they have to be attached again for
// each one that is loaded.
void ManagerAds::RegisterEventHandlers(const std::shared_ptr<engine::AppOpenAd>& ad) {
    engine::Ref<ManagerAds> me(this);
    ad->paid.Add(
        [me](const engine::AdValue& value) {
            me->SendRevenueAdmodToAdjust(&value);
            me->SendRevenueAdmodToFirebase(&value);
        },
        this);
    ad->impressionRecorded.Add([] { engine::Log::Debug("App open ad recorded an impression."); },
                               this);
    ad->clicked.Add([] { engine::Log::Debug("App open ad was clicked."); }, this);
    ad->fullScreenOpened.Add([] { engine::Log::Debug("App open ad full screen content opened."); },
                             this);
    ad->fullScreenClosed.Add(
        [me] {
            engine::Log::Debug("App open ad full screen content closed.");
            // An advert serves one showing, so the next is requested as soon as this one closes. A
            // failed opening does the same, so that a used or broken advert is not kept.
            me->LoadAppOpenAd();
            me->ShowBanner();
        },
        this);
    ad->fullScreenFailed.Add(
        [me](const engine::AdError& e) {
            engine::Log::Error("App open ad failed to open full screen content with error : " +
                               e.message);
            me->LoadAppOpenAd();
            me->ShowBanner();
        },
        this);
}

void ManagerAds::ShowAppOpenAd() {
    if (isMkt) return;
    // The first call that gets this far shows nothing and saves the mark. Start reads it back in
    // later runs, so the player is spared the advert once per installation and not once per run.
    if (isFirstOpen == 0) {
        isFirstOpen = 1;
        engine::PreferenceStore::Current().SetInt("isFirstOpen", 1);
        return;
    }
    if (appOpenAd && appOpenAd->CanShowAd()) {
        engine::Log::Debug("Showing app open ad.");
        appOpenAd->Show();
        return;
    }
    // An advert that is missing or can no longer be shown is replaced for next time; this return
    // to the game goes on without one.
    engine::Log::Error("App open ad is not ready yet.");
    LoadAppOpenAd();
}

void ManagerAds::OnAppStateChanged(engine::AppState state) {
    engine::Log::Debug(std::string("App State changed to : ") + engine::ToString(state));
    // Closing a full-screen advert can itself bring the app back to the foreground, and
    // isShowingAds keeps an app-open advert from following straight on it. The loading scene is
    // left out as well.
    if (state == engine::AppState::Foreground && !isShowingAds &&
        engine::SceneManager::Current().GetActiveScene().name() != "LoadingScene")
        ShowAppOpenAd();
}
