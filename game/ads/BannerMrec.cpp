/*
 * Places a medium-rectangle advert view on the screen, loads adverts into it and passes its
 * notices on. The first load creates the view, which computes its position from the screen's size
 * and density and attaches the listeners; later loads reuse that view, so the listeners are
 * attached once. Paid impressions go to the advertising manager for revenue reporting. Showing and
 * hiding do nothing until a view exists.
 */
#include "game/ads/BannerMrec.h"

#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "engine/graphics/Screen.h"
#include "game/ads/ManagerAds.h"

namespace {
constexpr int kWidth = 300, kHeight = 250, kLift = 90;

// A screen that reports no density is read at the base density, so the box still lands on it.
float Dpi() {
    float dpi = engine::Screen::dpi();
    return dpi > 0 ? dpi : 160.0f;
}
}  // namespace

void BannerMrec::LoadAdMrec() {
    if (!_bannerView) CreateBannerView();
    engine::Log::Debug("Loading banner ad.");
    _bannerView->LoadAd();
}

void BannerMrec::CreateBannerView() {
    engine::Log::Debug("Creating banner view");
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const float dpi = Dpi();
    // Works out the free space in pixels and then divides by the density scale, because the view
    // is placed in density-independent units. On a 1080 × 2400 screen at 480 dpi the scale is 3: y
    // = (2400 - 1020) / 3 = 460 and x = (1080 - 900) / 2 / 3 = 30.
    const float y = (H - dpi * (kHeight + kLift) / 160.0f) / (dpi / 160.0f);
    const float x = (W - dpi * kWidth / 160.0f) * 0.5f / (dpi / 160.0f);
    // A screen smaller than the box keeps it on the screen from the top left.
    yPosition = y > 0 ? static_cast<int>(y) : 0;
    xPosition = x > 0 ? static_cast<int>(x) : 0;
    engine::Log::Debug(engine::Format("X Position: {0}, Y Position: {1}", xPosition, yPosition));
    _bannerView = engine::MobileAds::Current().CreateBannerView(_adUnitId, kWidth, kHeight,
                                                                xPosition, yPosition);
    // Attached here, before LoadAdMrec asks for an advert, so that the first load's result already
    // finds its listeners.
    ListenToAdEvents();
}

void BannerMrec::ListenToAdEvents() {
    // A plain pointer, since the view holds the listener that captures it; a shared pointer there
    // would make the view keep itself alive.
    auto* view = _bannerView.get();
    engine::Ref<BannerMrec> me(this);
    view->loaded.Add(
        [me, view] {
            engine::Log::Debug("Banner view loaded an ad with response : " + view->ResponseInfo());
            engine::Log::Debug(
                engine::Format("Banner Position: x={0}, y={1}", me->xPosition, me->yPosition));
        },
        this);
    view->loadFailed.Add(
        [](const engine::AdError& e) {
            engine::Log::Error("Banner view failed to load an ad with error : " + e.message);
        },
        this);
    view->paid.Add(
        [](const engine::AdValue& v) {
            engine::Log::Debug(
                engine::Format("Banner view paid {0} {1}.", v.valueMicros, v.currencyCode));
            // With no living manager the payment is logged but not reported as revenue.
            if (auto ads = ManagerAds::ins()) {
                ads->SendRevenueAdmodToAdjust(&v);
                ads->SendRevenueAdmodToFirebase(&v);
            }
        },
        this);
    view->impressionRecorded.Add([] { engine::Log::Debug("Banner view recorded an impression."); },
                                 this);
    view->clicked.Add([] { engine::Log::Debug("Banner view was clicked."); }, this);
    view->fullScreenOpened.Add(
        [] { engine::Log::Debug("Banner view full screen content opened."); }, this);
    view->fullScreenClosed.Add(
        [] { engine::Log::Debug("Banner view full screen content closed."); }, this);
}

void BannerMrec::ShowMrec() {
    if (_bannerView) _bannerView->Show();
}
void BannerMrec::HideMrec() {
    if (_bannerView) _bannerView->Hide();
}
void BannerMrec::DestroyMrec() {
    if (_bannerView) _bannerView->Destroy();
}

float BannerMrec::dpToPx(float dp) {
    return engine::Screen::dpi() * dp / 160.0f;
}
float BannerMrec::ConvertPixelsToDP(float pixels) {
    return pixels / (engine::Screen::dpi() / 160.0f);
}
