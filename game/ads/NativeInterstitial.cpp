#include "game/ads/NativeInterstitial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/events/ObjectMessages.h"
#include "engine/platform/JavaBridge.h"

void NativeInterstitial::Start() {
    {
        auto cls = engine::JavaBridge::Current().FindClass(kClassName);
        nativeAdUtils = cls->New();
    }  // the class handle goes here, also when making the object failed
    auto activity = GetActivity();
    auto ads = nativeAdUtils;
    std::string keys = nativeKeys;
    engine::JavaBridge::Current().RunOnUiThread(activity, [ads, activity, keys] {
        ads->Call("setupNativeKey", {activity, keys});
    });
    LoadNativeAd();
}

std::shared_ptr<engine::JavaObject> NativeInterstitial::GetActivity() {
    return engine::JavaBridge::Current().CurrentActivity();
}

bool NativeInterstitial::IsNativeFullLoaded() {
    if (!nativeAdUtils) return false;
    return engine::JavaAs<bool>(nativeAdUtils->Call("isNativeFullLoaded"));
}

void NativeInterstitial::LoadNativeAd() {
    if (!nativeAdUtils) return;
    auto ads = nativeAdUtils;
    std::string name = gameObject()->name;
    engine::JavaBridge::Current().RunOnUiThread(GetActivity(), [ads, name] {
        try {
            ads->Call("loadNativeFull", {name});
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("NativeInterstitial load: ") + e.what());
        }
    });
}

void NativeInterstitial::ShowNativeFull() {
    if (!nativeAdUtils) return;
    auto ads = nativeAdUtils;
    std::string name = gameObject()->name;
    engine::Engine* engine = &engine::Engine::Current();
    engine::JavaBridge::Current().RunOnUiThread(GetActivity(), [ads, name, engine] {
        ads->Call("showNativeFull", {name});
        // The interface thread may not touch the engine: the pause is handed to the main thread.
        engine->Post([] { engine::Time::SetTimeScale(0); });
    });
}

void NativeInterstitial::RetryLoad() {
    if (retryCount >= maxRetries) return;
    ++retryCount;
    engine::InvokeLater(*this, "LoadNativeAd", retryDelay);
}

void NativeInterstitial::onAdClosed() {
    engine::Log::Debug("Đóng quảng cáo");
    engine::Time::SetTimeScale(1);
    if (auto close = std::move(OnInterCloseEvent)) {
        OnInterCloseEvent = nullptr;
        close();
    }
    engine::InvokeLater(*this, "LoadNativeAd", 0);
}

void NativeInterstitial::onLoadSuccess() {
    engine::Log::Debug("Tải xong quảng cáo interstital");
    retryCount = 0;
    if (auto loaded = std::move(OnInterLoadedEvent)) {
        OnInterLoadedEvent = nullptr;
        loaded();
    }
}

void NativeInterstitial::onLoadFail() {
    engine::Log::Debug("Không tải được quảng cáo interstital");
    RetryLoad();
    if (OnInterLoadedFailEvent) OnInterLoadedFailEvent();
}

void NativeInterstitial::onAdShowFailed() {
    engine::Log::Debug("Không có quảng cáo để hiển thị interstital");
    engine::Time::SetTimeScale(1);
    RetryLoad();
    if (OnInterLoadedFailEvent) OnInterLoadedFailEvent();
}
