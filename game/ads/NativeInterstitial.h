#pragma once
// The native full-screen advert of the publisher's Java library: one Java object made at the
// first frame, set up, loaded and shown on the phone's interface thread; its answers arrive as
// messages to this object by name. While it is on screen the game's time scale is 0.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace engine {
class JavaObject;
}

class NativeInterstitial : public engine::Behaviour {
public:
    static constexpr const char* kClassName =
        "com.fennrok.libnativead.nativead.PlarnNativeFullScreen";

    std::shared_ptr<engine::JavaObject> nativeAdUtils;
    std::string nativeKeys;
    int retryCount = 0;
    static constexpr int maxRetries = 3;
    float retryDelay = 10;
    std::function<void()> OnInterCloseEvent;
    std::function<void()> OnInterLoadedEvent;
    std::function<void()> OnInterLoadedFailEvent;

    void Start() override;

    void CallSetupNativeKey(const std::string& keys);
    void LoadNativeAd();
    std::shared_ptr<engine::JavaObject> GetActivity();
    void ShowNativeFull();
    bool IsNativeFullLoaded();
    void SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos,
                          const std::string& setCloseButtonSize);
    engine::Task<> IELoadAds();

    // Answers of the library.
    void onAdClosed();
    void onLoadSuccess();
    void onLoadFail();
    void onAdShowFailed();
    void onAdLoading();
    void OnAdPaidEvent(const std::string& message);

    KW_REFLECT(NativeInterstitial, Behaviour, nativeKeys, retryDelay, LoadNativeAd, onAdClosed,
               onLoadSuccess, onLoadFail, onAdShowFailed, onAdLoading, OnAdPaidEvent)

private:
    void RaiseLoadFailed();
};
