#include "game/ads/ManagerAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Analytics.h"

using engine::AdFormat;
using engine::AdService;

namespace {
engine::Ref<ManagerAds>& Instance() {
    static engine::Ref<ManagerAds> instance;
    return instance;
}
}  // namespace

ManagerAds* ManagerAds::ins() {
    return Instance().get_or_null();
}

void ManagerAds::Awake() {
    if (ManagerAds* existing = ins(); existing && existing != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance() = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ManagerAds::Start() {
    if (ins() != this) return;
    isFirstOpen = engine::PreferenceStore::Current().GetInt("isFirstOpen", 0);
    LoadAds();
}

void ManagerAds::OnDestroy() {
    if (Instance().get_or_null() == this) Instance().Reset();
}

void ManagerAds::LoadAds() {
    auto& ads = AdService::Current();
    ads.Load(AdFormat::Rewarded, rewardedAdsAdUnitId);
    ads.Load(AdFormat::Interstitial, interstitialAdUnitId);
    ads.Load(AdFormat::AppOpen, appOpenAdUnitId);
}

bool ManagerAds::IsRewardedReady() const {
    return AdService::Current().IsReady(AdFormat::Rewarded, rewardedAdsAdUnitId);
}

void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
    auto& ads = AdService::Current();
    if (!IsRewardedReady()) {
        OnShowRewardedFailed.Invoke();
        ads.Load(AdFormat::Rewarded, rewardedAdsAdUnitId);
        return;
    }
    rewardCallback_ = std::move(callback);
    isShowingAds = true;
    engine::Analytics::Current().LogEvent("SHOW_REWARDED");
    engine::Ref<ManagerAds> self(this);
    AdService::ShowCallbacks cb;
    cb.onShown = [self] {
        if (self) self->OnShownRewarded.Invoke();
    };
    cb.onReward = [self] {
        if (!self) return;
        auto callback = std::move(self->rewardCallback_);
        self->rewardCallback_ = nullptr;
        if (callback) callback(true);
    };
    cb.onClosed = [self] {
        if (!self) return;
        self->isShowingAds = false;
        AdService::Current().Load(AdFormat::Rewarded, self->rewardedAdsAdUnitId);
    };
    cb.onFailed = [self](const std::string& why) {
        engine::Log::Error("[ADS][REWARD] show failed: " + why);
        if (self) self->isShowingAds = false;
    };
    ads.Show(AdFormat::Rewarded, rewardedAdsAdUnitId, std::move(cb));
}

void ManagerAds::ShowInterstitial(std::function<void()> onClosed) {
    auto& ads = AdService::Current();
    if (!ads.IsReady(AdFormat::Interstitial, interstitialAdUnitId)) {
        engine::Log::Info("[ADS][INTER] not ready");
        ads.Load(AdFormat::Interstitial, interstitialAdUnitId);
        if (onClosed) onClosed();
        return;
    }
    engine::Analytics::Current().LogEvent("SHOW_INTER");
    isShowingAds = true;
    engine::Ref<ManagerAds> self(this);
    AdService::ShowCallbacks cb;
    cb.onShown = [self] {
        if (self) self->OnShownInterstitial.Invoke();
    };
    cb.onClosed = [self, onClosed] {
        if (self) {
            self->isShowingAds = false;
            AdService::Current().Load(AdFormat::Interstitial, self->interstitialAdUnitId);
        }
        if (onClosed) onClosed();
    };
    cb.onFailed = [self, onClosed](const std::string& why) {
        engine::Log::Error("[ADS][INTER] show failed: " + why);
        if (self) self->isShowingAds = false;
        if (onClosed) onClosed();
    };
    ads.Show(AdFormat::Interstitial, interstitialAdUnitId, std::move(cb));
}

void ManagerAds::ShowAppOpenAd() {
    if (isMkt) return;
    auto& store = engine::PreferenceStore::Current();
    if (store.GetInt("isFirstOpen", 0) == 0) {
        isFirstOpen = 1;
        store.SetInt("isFirstOpen", 1);
        return;
    }
    auto& ads = AdService::Current();
    if (!ads.IsReady(AdFormat::AppOpen, appOpenAdUnitId)) {
        engine::Log::Error("App open ad is not ready yet.");
        ads.Load(AdFormat::AppOpen, appOpenAdUnitId);
        return;
    }
    engine::Ref<ManagerAds> self(this);
    AdService::ShowCallbacks cb;
    cb.onClosed = [self] {
        if (self) AdService::Current().Load(AdFormat::AppOpen, self->appOpenAdUnitId);
    };
    ads.Show(AdFormat::AppOpen, appOpenAdUnitId, std::move(cb));
}

void ManagerAds::ShowBanner() {
    AdService::Current().SetBannerVisible(AdFormat::Banner, true);
}
void ManagerAds::HideBanner() {
    AdService::Current().SetBannerVisible(AdFormat::Banner, false);
}

void ManagerAds::ShowBannerMrec() {
    mrecCreated_ = true;
    AdService::Current().SetBannerVisible(AdFormat::MediumRectangle, true);
}

void ManagerAds::HideBannerMrec() {
    if (!mrecCreated_) return;
    AdService::Current().SetBannerVisible(AdFormat::MediumRectangle, false);
}
