#pragma once
// The mobile advertising service: start-up, the application's foreground and background
// notices, app-open adverts (loaded, asked whether they can show, shown once, expiring) and
// banner views of a size at a density-independent position. Answers and notices come on the
// main thread on a later frame; listeners are bound to their owner.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/events/ListenerList.h"

namespace engine {

enum class AppState { Foreground, Background };
const char* ToString(AppState state);

struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

struct AdError {
    int code = 0;
    std::string message;
};

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    ListenerList<AdValue> paid{"app-open paid listener"};
    ListenerList<> impressionRecorded{"app-open impression listener"};
    ListenerList<> clicked{"app-open click listener"};
    ListenerList<> fullScreenOpened{"app-open opened listener"};
    ListenerList<> fullScreenClosed{"app-open closed listener"};
    ListenerList<AdError> fullScreenFailed{"app-open failed listener"};
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    ListenerList<> loaded{"banner view loaded listener"};
    ListenerList<AdError> loadFailed{"banner view failed listener"};
    ListenerList<AdValue> paid{"banner view paid listener"};
    ListenerList<> impressionRecorded{"banner view impression listener"};
    ListenerList<> clicked{"banner view click listener"};
    ListenerList<> fullScreenOpened{"banner view opened listener"};
    ListenerList<> fullScreenClosed{"banner view closed listener"};
};

class MobileAds {
public:
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;

    virtual ~MobileAds() = default;
    static MobileAds& Current();

    virtual void SetPauseAppOnBackground(bool pause) = 0;
    virtual void SetRaiseEventsOnMainThread(bool mainThread) = 0;
    // `done` runs when the service has started.
    virtual void Initialize(const Object* owner, std::function<void()> done) = 0;
    ListenerList<AppState> appStateChanged{"application state listener"};

    // `done` gets the advert, or nothing and the error.
    virtual void LoadAppOpenAd(const std::string& unitId, const Object* owner,
                               AppOpenLoaded done) = 0;
    // A view of width × height density-independent pixels with its top left corner at (x, y).
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, int width,
                                                         int height, int x, int y) = 0;
};

}  // namespace engine
