#include "game/ads/AdsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ads/BannerMrec.h"
#include "game/ads/ManagerAds.h"
#include "game/ads/NativeInterstitial.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Register<ManagerAds>();
    registry.Register<BannerMrec>();
    registry.Register<NativeInterstitial>();
}
