/*
 * Runs the full-screen advert as a cycle: load, show with the game paused, resume on the library's
 * answer, then load the next. Setup, load and show are posted to the interface thread, while the
 * answers restore the time scale and raise the owner's notices. Failed loads and failed shows
 * share one retry count, which a successful load clears.
 */
#include "game/ads/NativeInterstitial.h"

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/data/Format.h"
#include "engine/platform/JavaBridge.h"
#include "game/ads/AdRevenue.h"
#include "game/ads/NativeAdBridge.h"

void NativeInterstitial::Start() {
    nativeAdUtils = NativeAdBridge::Make(kClassName);
    CallSetupNativeKey(nativeKeys);
    LoadNativeAd();
}

std::shared_ptr<engine::JavaObject> NativeInterstitial::GetActivity() {
    return NativeAdBridge::Activity();
}

void NativeInterstitial::CallSetupNativeKey(const std::string& keys) {
    if (!nativeAdUtils) return;
    NativeAdBridge::OnUiThread(nativeAdUtils, "setupNativeKey", {GetActivity(), keys});
}

bool NativeInterstitial::IsNativeFullLoaded() {
    if (!nativeAdUtils) return false;
    return engine::JavaAs<bool>(nativeAdUtils->Call("isNativeFullLoaded"));
}

void NativeInterstitial::LoadNativeAd() {
    if (!nativeAdUtils) return;
    NativeAdBridge::OnUiThread(nativeAdUtils, "loadNativeFull", {gameObject()->name});
}

// The pause lasts until onAdClosed or onAdShowFailed sets the scale back to 1, so any new way of
// ending the advert must do that too.
void NativeInterstitial::ShowNativeFull() {
    if (!nativeAdUtils) return;
    NativeAdBridge::OnUiThread(nativeAdUtils, "showNativeFull", {gameObject()->name});
    // The interface thread may not touch the engine: the pause is set here, on the main thread.
    engine::Time::SetTimeScale(0);
}

void NativeInterstitial::SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos,
                                          const std::string& setCloseButtonSize) {
    // Needs the object made by Start; without it the values are dropped, not stored for later.
    if (!nativeAdUtils) return;
    nativeAdUtils->Call("setControlParams", {v1, v2, v3, ctaPos});
    nativeAdUtils->Call("setCloseButtonSize", {setCloseButtonSize});
}

engine::Task<> NativeInterstitial::IELoadAds() {
    // The component may be destroyed during the wait, so it is reached through a checked handle
    // afterwards.
    engine::Ref<NativeInterstitial> me(this);
    co_await engine::Yield();
    if (me) me->LoadNativeAd();
}

void NativeInterstitial::onAdClosed() {
    engine::Log::Debug("Đóng quảng cáo");
    engine::Time::SetTimeScale(1);
    // Raised once. The field is cleared before the call, so a handler that sets a new notice for
    // the next advert does not have it wiped.
    if (auto close = std::move(OnInterCloseEvent)) {
        OnInterCloseEvent = nullptr;
        close();
    }
    IELoadAds().Forget();
}

void NativeInterstitial::onLoadSuccess() {
    engine::Log::Debug("Tải xong quảng cáo interstital");
    retryCount = 0;
    if (auto loaded = std::move(OnInterLoadedEvent)) {
        OnInterLoadedEvent = nullptr;
        loaded();
    }
}

void NativeInterstitial::RaiseLoadFailed() {
    // A copy: the notice may clear or replace itself while it runs.
    if (auto failed = OnInterLoadedFailEvent) failed();
}

// The notice is raised on every failure, even when a retry is scheduled: a first load and three
// failed retries raise it four times. Unlike the loaded notice, it stays set.
void NativeInterstitial::onLoadFail() {
    engine::Log::Debug("Không tải được quảng cáo interstital");
    NativeAdBridge::Retry(*this, retryCount, maxRetries, retryDelay, "LoadNativeAd");
    RaiseLoadFailed();
}

void NativeInterstitial::onAdShowFailed() {
    engine::Log::Debug("Không có quảng cáo để hiển thị interstital");
    // Time must run again before the retry is requested, because its delay counts in scaled time
    // and would not pass at scale 0.
    engine::Time::SetTimeScale(1);
    NativeAdBridge::Retry(*this, retryCount, maxRetries, retryDelay, "LoadNativeAd");
    RaiseLoadFailed();
}

void NativeInterstitial::onAdLoading() {
    engine::Log::Debug("Đang tải quảng cáo interstital");
}

void NativeInterstitial::OnAdPaidEvent(const std::string& message) {
    engine::Log::Debug("On Ad Paid Event Inter");
    if (auto revenue = AdRevenue::ReportNative(message))
        engine::Log::Debug(engine::Format("Inter Value:{0}", *revenue));
}
