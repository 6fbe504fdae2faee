#pragma once
// The native full-screen advert of the publisher's Java library: one Java object made at the
// first frame, set up and loaded on the phone's interface thread; its answers arrive as
// messages to this object by name. While it is on screen the game's time scale is 0.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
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

    bool IsNativeFullLoaded();
    void ShowNativeFull();
    void LoadNativeAd();

    // Answers of the library.
    void onAdClosed();
    void onLoadSuccess();
    void onLoadFail();
    void onAdShowFailed();

    KW_REFLECT(NativeInterstitial, Behaviour, nativeKeys, retryDelay, LoadNativeAd, onAdClosed,
               onLoadSuccess, onLoadFail, onAdShowFailed)

private:
    std::shared_ptr<engine::JavaObject> GetActivity();
    void RetryLoad();
};
