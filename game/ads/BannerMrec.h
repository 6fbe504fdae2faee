#pragma once
// The medium-rectangle banner (300 × 250 density-independent pixels), centred, its bottom edge
// 90 density-independent pixels above the screen's bottom so that it sits over the bottom
// banner. The advertising manager loads it once the mobile advertising service has started and
// shows or hides its view for the popups.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/platform/MobileAds.h"

class BannerMrec : public engine::Behaviour {
public:
    std::shared_ptr<engine::BannerView> _bannerView;
    std::string _adUnitId = "YOUR_MREC_AD_UNIT_ID";
    int xPosition = 0;
    int yPosition = 0;

    // Creates the view when there is none and loads an advert into it.
    void LoadAdMrec();
    void CreateBannerView();
    void ListenToAdEvents();
    void ShowMrec();
    void HideMrec();
    void DestroyMrec();
    static float dpToPx(float dp);
    static float ConvertPixelsToDP(float pixels);

    KW_REFLECT(BannerMrec, Behaviour, _adUnitId, LoadAdMrec, ShowMrec, HideMrec, DestroyMrec)
};
