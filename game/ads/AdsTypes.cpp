/*
 * Enters the ten advertising, attribution and notification types one by one in the engine's type
 * registry, without creating an object of them; a further class that scene files are to name needs
 * its own line in this list.
 */
#include "game/ads/AdsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ads/AdjustManager.h"
#include "game/ads/BannerMrec.h"
#include "game/ads/InSceneAdverts.h"
#include "game/ads/ManagerAds.h"
#include "game/ads/NativeBanner.h"
#include "game/ads/NativeInterstitial.h"
#include "game/ads/Notifications.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Register<ManagerAds>();
    registry.Register<BannerMrec>();
    registry.Register<NativeInterstitial>();
    registry.Register<NativeBanner>();
    registry.Register<AdjustManager>();
    registry.Register<AdvertySDKMultiScene>();
    registry.Register<SetCameraAdverty>();
    registry.Register<NotificationsManager>();
    registry.Register<AndroidNotifications>();
    registry.Register<iOSNotifications>();
}
