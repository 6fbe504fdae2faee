/*
 * Hands the registry one class per call, so a new core class that asset files should name needs
 * its own line here. The BaseVariable instantiations behind the three variable classes are not
 * registered themselves; Hint is, although it is abstract.
 */
#include "game/core/CoreTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/FloatVariable.h"
#include "game/core/GameEvent.h"
#include "game/core/GameEventListener.h"
#include "game/core/GameEventRaiser.h"
#include "game/core/Hint.h"
#include "game/core/IntVariable.h"
#include "game/core/StateMachineEvent.h"
#include "game/core/StringVariable.h"
#include "game/core/TransformSet.h"

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    registry.Register<IntVariable>();
    registry.Register<FloatVariable>();
    registry.Register<StringVariable>();
    registry.Register<TransformSet>();
    registry.Register<GameEvent>();
    registry.Register<GameEventListener>();
    registry.Register<GameEventRaiser>();
    registry.Register<Hint>();
    registry.Register<StateMachineEvent>();
}
