#include "game/ads/AdsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ads/ManagerAds.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Register<ManagerAds>();
}
