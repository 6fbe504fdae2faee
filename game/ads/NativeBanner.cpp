/*
 * Drives the Java banner object and handles its answers. Start makes the object, gives it the
 * keys, asks for the first advert and switches on its own reloading. Later calls go through Call,
 * which does nothing while there is no object, and load failures come back to onLoadFail for a
 * limited number of delayed retries.
 */
#include "game/ads/NativeBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdRevenue.h"
#include "game/ads/NativeAdBridge.h"

void NativeBanner::Start() {
    engine::Log::Debug("Here1");
    nativeAdUtils = NativeAdBridge::Make(kClassName);
    engine::Log::Debug("Here2");
    engine::Log::Debug("Here3");
    // The keys must be handed over before the first load is requested.
    CallSetupNativeKey(nativeKeys);
    LoadNativeBanner();
    SetAutoReload(true);
}

void NativeBanner::Call(const char* method, engine::JavaArgs args) {
    if (nativeAdUtils) nativeAdUtils->Call(method, args);
}

std::shared_ptr<engine::JavaObject> NativeBanner::GetActivity() {
    return NativeAdBridge::Activity();
}

void NativeBanner::CallSetupNativeKey(const std::string& keys) {
    // The test is repeated here so that the activity is not fetched when there is no object to
    // receive it.
    if (nativeAdUtils) Call("setupNativeKey", {GetActivity(), keys});
}

void NativeBanner::LoadNativeBanner() {
    Call("loadNativeBanner", {gameObject()->name});
}

void NativeBanner::SetAutoReload(bool autoReload) {
    Call("setAutoReload", {autoReload});
}

void NativeBanner::SetTimeReloadBanner(const std::string& timeReloadInMillisecond) {
    Call("setTimeReload", {timeReloadInMillisecond});
}

bool NativeBanner::IsNativeBannerLoaded() {
    if (!nativeAdUtils) return false;
    return engine::JavaAs<bool>(nativeAdUtils->Call("isNativeBannerLoaded"));
}

// With no banner loaded this just requests one. onLoadSuccess does not show it, so the caller has
// to ask again.
void NativeBanner::ShowNativeBanner() {
    const bool loaded = IsNativeBannerLoaded();
    engine::Log::Debug(std::string("Show Nativ Banner:") + (loaded ? "True" : "False"));
    if (loaded)
        Call("showNativeBanner", {gameObject()->name});
    else
        LoadNativeBanner();
}

// Requests the next banner straight after hiding this one, whereas Hide makes no load request.
void NativeBanner::DestroyNativeBanner() {
    Call("hideNativeBanner");
    LoadNativeBanner();
}

void NativeBanner::Hide() {
    Call("inactiveNativeBanner");
}

void NativeBanner::Show() {
    engine::Log::Debug("Show Native Banner");
    Call("activeNativeBanner");
}

void NativeBanner::onAdClosed() {
    engine::Log::Debug("Đóng quảng cáo banner");
}

void NativeBanner::onLoadSuccess() {
    engine::Log::Debug("Tải xong quảng cáo banner");
    retryCount = 0;
}

void NativeBanner::onLoadFail() {
    engine::Log::Debug("Không tải được quảng cáo banner");
    // The method is found by its reflected name, so the string must match KW_REFLECT. After three
    // retries no more are scheduled until onLoadSuccess clears the count.
    NativeAdBridge::Retry(*this, retryCount, maxRetries, retryDelay, "LoadNativeBanner");
}

void NativeBanner::onAdLoading() {
    engine::Log::Debug("Đang tải quảng cáo banner");
}

void NativeBanner::OnAdPaidEvent(const std::string& message) {
    engine::Log::Debug("On Ad Paid Event Banner");
    AdRevenue::ReportNative(message);
}
