#pragma once
// A native banner of the publisher's Java library placed in the scene: one Java object made at
// the first frame, set up, loaded and left to reload itself; every call runs on the main thread.
// The library answers by messages to this object by name.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/platform/JavaBridge.h"

class NativeBanner : public engine::Behaviour {
public:
    static constexpr const char* kClassName = "com.fennrok.libnativead.nativead.PlarnNativeBanner";

    std::shared_ptr<engine::JavaObject> nativeAdUtils;
    std::string nativeKeys;
    int retryCount = 0;
    static constexpr int maxRetries = 3;
    float retryDelay = 10;

    void Start() override;

    void CallSetupNativeKey(const std::string& keys);
    void LoadNativeBanner();
    void SetAutoReload(bool autoReload);
    std::shared_ptr<engine::JavaObject> GetActivity();
    void SetTimeReloadBanner(const std::string& timeReloadInMillisecond);
    bool IsNativeBannerLoaded();
    void ShowNativeBanner();
    void DestroyNativeBanner();
    void Hide();
    void Show();

    // Answers of the library.
    void onAdClosed();
    void onLoadSuccess();
    void onLoadFail();
    void onAdLoading();
    void OnAdPaidEvent(const std::string& message);

    KW_REFLECT(NativeBanner, Behaviour, nativeKeys, retryDelay, LoadNativeBanner, ShowNativeBanner,
               DestroyNativeBanner, Hide, Show, SetTimeReloadBanner, onAdClosed, onLoadSuccess,
               onLoadFail, onAdLoading, OnAdPaidEvent)

private:
    void Call(const char* method, engine::JavaArgs args = {});
};
