/*
 * Fills the process-wide type registry with the engine's classes and then the game's. Most come in
 * groups, each through its own function that receives the same registry; the few registered
 * directly at the end are single classes. Calls after the first return without touching the
 * registry.
 */
#include "game/core/GameTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/ui/UITypes.h"
#include "game/ads/ManagerAds.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingScreen.h"
#include "game/core/ServiceTypes.h"
#include "game/dailyquest/DailyQuestTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/mechanics/BroadcastMessageNodes.h"
#include "game/mechanics/MechanicsTypes.h"
#include "game/ui/GamePageTypes.h"
#include "game/ui/WidgetTypes.h"

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call made during registration returns at once. It
    // also means that a registration cut short by an exception is not tried again.
    done = true;
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterGraphicsTypes(registry);
    engine::RegisterPhysics2DTypes(registry);
    engine::RegisterUITypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterAnimationTypes(registry);
    RegisterServiceTypes(registry);
    RegisterWidgetTypes(registry);
    RegisterMechanicsTypes(registry);
    RegisterInteractionTypes(registry);
    RegisterDailyQuestTypes(registry);
    RegisterGamePageTypes(registry);
    registry.Register<BroadcastMessage::LevelWin>();
    registry.Register<BroadcastMessage::LevelLose>();
    registry.Register<ManagerAds>();
    registry.Register<GameManager>();
    registry.Register<LoadingScreen>();
}
