#include "game/interaction/InteractionTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/interaction/DragAnyTargetAndRun.h"
#include "game/interaction/Tap.h"

void RegisterInteractionTypes(engine::TypeRegistry& registry) {
    registry.Register<Flow::Interaction::Tap>();
    registry.Register<Flow::Interaction::DragAnyTargetAndRun>();
}
