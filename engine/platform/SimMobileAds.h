#pragma once
// The simulated mobile advertising service. App-open adverts fill by the policy, show as a
// full-screen panel (closed by the player in a window, by the policy headless) and expire when
// told to; banner views are boxes on the advert screen.

#include "engine/platform/MobileAds.h"

namespace engine {

class SimMobileAds : public MobileAds {
public:
    explicit SimMobileAds(Engine&) {}
    static SimMobileAds& Current();

    void SetPauseAppOnBackground(bool pause) override;
    void SetRaiseEventsOnMainThread(bool mainThread) override;
    void Initialize(const Object* owner, std::function<void()> done) override;
    void LoadAppOpenAd(const std::string& unitId, const Object* owner, AppOpenLoaded done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, int width, int height,
                                                 int x, int y) override;

    // The application went to the background or came back: the notice comes on a later frame.
    void NotifyAppState(AppState state);
    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

// The app-open advert the simulated service hands out.
class SimAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<SimAppOpenAd> {
public:
    explicit SimAppOpenAd(std::string unitId) : unitId_(std::move(unitId)) {}
    bool CanShowAd() const override { return !shown_ && !expired_ && !destroyed_; }
    void Show() override;
    void Destroy() override;
    std::string ResponseInfo() const override { return "simulated app-open advert of " + unitId_; }
    // Held too long: it can no longer be shown.
    void Expire() { expired_ = true; }
    bool destroyed() const { return destroyed_; }

private:
    std::string unitId_;
    bool shown_ = false, expired_ = false, destroyed_ = false;
};

}  // namespace engine
