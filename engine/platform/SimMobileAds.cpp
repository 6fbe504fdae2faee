/*
 * Simulates banners and app-open adverts: SimulationCore answers the load requests, and AdScreen
 * holds the banner boxes and the full-screen panels. A filled load hands out a SimAppOpenAd, whose
 * Show opens a panel and queues its notices through Deliver. Callbacks that may outlast an advert
 * or a banner hold only weak pointers, so a dropped object hears nothing more. Both kinds must
 * therefore be owned by a shared_ptr, or those pointers would be empty from the start and the
 * notices lost.
 */
#include "engine/platform/SimMobileAds.h"

#include <stdexcept>

#include "engine/platform/AdScreen.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

namespace {
constexpr const char* kService = "mobile-ads";

// A banner whose position and visibility live in the AdScreen box looked up by its unit id. Two
// views of the same unit therefore steer the same box.
class SimBannerView : public BannerView, public std::enable_shared_from_this<SimBannerView> {
public:
    SimBannerView(std::string unitId, int w, int h, int x, int y) : unitId_(std::move(unitId)) {
        AdBox& box = AdScreen::Current().Box(unitId_);
        box.x = x;
        box.y = y;
        box.width = w;
        box.height = h;
        box.visible = false;  // shown when asked: the pages choose when it covers them
    }
    void LoadAd() override {
        // The request has no owner to guard it, so the callback itself checks that the banner
        // still exists and was not destroyed; otherwise neither event is raised.
        std::weak_ptr<SimBannerView> weak = weak_from_this();
        SimulationCore::Current().Request(kService, "BannerView.LoadAd", {unitId_}, nullptr,
                                          RequestKind::Fill, [weak](const SimAnswer& a) {
                                              auto self = weak.lock();
                                              if (!self || self->destroyed_) return;
                                              if (a.ok)
                                                  self->loaded.Raise();
                                              else
                                                  self->loadFailed.Raise(AdError{a.code, a.text});
                                          });
    }
    void Show() override { SetVisible(true, "BannerView.Show"); }
    void Hide() override { SetVisible(false, "BannerView.Hide"); }
    void Destroy() override {
        // Hidden before the flag is set, because SetVisible leaves the box alone once destroyed_
        // is true.
        SetVisible(false, "BannerView.Destroy");
        destroyed_ = true;
    }
    std::string ResponseInfo() const override { return "simulated banner view of " + unitId_; }

private:
    // Calls on a destroyed view are still journaled but no longer touch the box, which a newer
    // view of the same unit may be using.
    void SetVisible(bool visible, const char* call) {
        SimulationCore::Current().Record(kService, call, {unitId_});
        if (!destroyed_) AdScreen::Current().Box(unitId_).visible = visible;
    }
    std::string unitId_;
    bool destroyed_ = false;
};
}  // namespace

const char* ToString(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

MobileAds& MobileAds::Current() {
    return Engine::Current().Get<PlatformServices>().mobileAds();
}

SimMobileAds& SimMobileAds::Current() {
    auto* sim = dynamic_cast<SimMobileAds*>(&MobileAds::Current());
    if (!sim)
        throw std::logic_error("the mobile advertising service installed is not the simulated one");
    return *sim;
}

void SimMobileAds::SetPauseAppOnBackground(bool pause) {
    SimulationCore::Current().Record(kService, "SetPauseAppOnBackground",
                                     {pause ? "true" : "false"});
}

void SimMobileAds::SetRaiseEventsOnMainThread(bool mainThread) {
    SimulationCore::Current().Record(kService, "SetRaiseEventsOnMainThread",
                                     {mainThread ? "true" : "false"});
}

void SimMobileAds::Initialize(const Object* owner, std::function<void()> done) {
    SimulationCore::Current().Request(kService, "Initialize", {}, owner, RequestKind::Always,
                                      [this, done = std::move(done)](const SimAnswer&) {
                                          // Set whatever the answer was, and before done, so done
                                          // already sees the service as initialised.
                                          initialized_ = true;
                                          if (done) done();
                                      });
}

void SimMobileAds::NotifyAppState(AppState state) {
    SimulationCore::Current().Deliver(nullptr, [this, state] { appStateChanged.Raise(state); });
}

// done gets either an advert and no error, or a null advert and an AdError. With an empty done, no
// advert is created.
void SimMobileAds::LoadAppOpenAd(const std::string& unitId, const Object* owner,
                                 AppOpenLoaded done) {
    SimulationCore::Current().Request(kService, "LoadAppOpenAd", {unitId}, owner, RequestKind::Fill,
                                      [unitId, done = std::move(done)](const SimAnswer& a) {
                                          if (!done) return;
                                          if (a.ok)
                                              done(std::make_shared<SimAppOpenAd>(unitId),
                                                   std::nullopt);
                                          else
                                              done(nullptr, AdError{a.code, a.text});
                                      });
}

std::shared_ptr<BannerView> SimMobileAds::CreateBannerView(const std::string& unitId, int width,
                                                           int height, int x, int y) {
    SimulationCore::Current().Record(kService, "CreateBannerView",
                                     {unitId, std::to_string(width), std::to_string(height),
                                      std::to_string(x), std::to_string(y)});
    return std::make_shared<SimBannerView>(unitId, width, height, x, y);
}

// Shows the advert at most once. The outcome comes through queued notices and not from this call:
// a refused show raises fullScreenFailed with code -1, an accepted one raises opened, impression
// and paid, then closed when the panel finishes.
void SimAppOpenAd::Show() {
    auto& core = SimulationCore::Current();
    core.Record(kService, "AppOpenAd.Show", {unitId_});
    // The advert may be let go before its notices come: they then go nowhere.
    std::weak_ptr<SimAppOpenAd> weak = weak_from_this();
    if (!CanShowAd()) {
        core.Deliver(nullptr, [weak] {
            if (auto self = weak.lock())
                self->fullScreenFailed.Raise(AdError{-1, "The advert cannot be shown"});
        });
        return;
    }
    // Spends the advert at once, so a second Show is refused even while the panel is still open.
    shown_ = true;
    // Queued before the panel is opened, so these notices stand in line ahead of the closed one.
    core.Deliver(nullptr, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->fullScreenOpened.Raise();
        self->impressionRecorded.Raise();
        // The amount is in millionths of the currency unit: a revenue of 0.5 becomes 500000. The
        // cast drops any remaining fraction.
        self->paid.Raise(AdValue{
            static_cast<long long>(SimulationCore::Current().automatic().revenue * 1e6), "USD"});
    });
    // The panel's verdict is ignored: the advert reports closed whichever way it finishes.
    auto closed = [weak](bool) {
        SimulationCore::Current().Deliver(nullptr, [weak] {
            if (auto self = weak.lock()) self->fullScreenClosed.Raise();
        });
    };
    auto& screen = AdScreen::Current();
    AdPanel panel;
    panel.kind = PanelKind::AppOpen;
    panel.unit = unitId_;
    panel.finish = closed;
    panel.clicked = [weak] {
        SimulationCore::Current().Deliver(nullptr, [weak] {
            if (auto self = weak.lock()) self->clicked.Raise();
        });
    };
    const int id = screen.Open(std::move(panel));
    // Headless, no player can close the panel, so the policy is asked to do it here. The closed
    // notice still goes through Deliver and is not raised directly from the handler.
    if (!screen.interactive()) screen.CloseByPolicy(id, true);
}

// Only marks the advert, which makes CanShowAd false. An open panel stays open, and queued notices
// still arrive while the object lives.
void SimAppOpenAd::Destroy() {
    SimulationCore::Current().Record(kService, "AppOpenAd.Destroy", {unitId_});
    destroyed_ = true;
}

}  // namespace engine
