/*
 * Fills the shared type registry by passing it to one registration function per area, engine areas
 * first, and then adds the two boot components directly.
 */
#include "game/boot/GameTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/ui/UITypes.h"
#include "game/ads/AdsTypes.h"
#include "game/boot/GameManager.h"
#include "game/boot/LoadingScreen.h"
#include "game/core/CoreTypes.h"
#include "game/dailyquest/DailyQuestTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/mechanics/MechanicsTypes.h"
#include "game/pages/PageTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/ui/WidgetTypes.h"

// The one place that knows every folder: each registers its own classes.
void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a nested call returns at once; a call that throws
    // partway also leaves it set, and a later call does not retry.
    done = true;
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterGraphicsTypes(registry);
    engine::RegisterPhysics2DTypes(registry);
    engine::RegisterUITypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterAnimationTypes(registry);
    RegisterCoreTypes(registry);
    RegisterServiceTypes(registry);
    RegisterMechanicsTypes(registry);
    RegisterAdsTypes(registry);
    RegisterDailyQuestTypes(registry);
    RegisterInteractionTypes(registry);
    RegisterWidgetTypes(registry);
    RegisterPageTypes(registry);
    RegisterLevelTypes(registry);
    // The boot classes have no registration function of their own, so they are named here.
    // LevelRoad is absent because it is a plain object the manager owns, with no reflected fields.
    registry.Register<GameManager>();
    registry.Register<LoadingScreen>();
}
