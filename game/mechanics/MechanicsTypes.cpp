#include "game/mechanics/MechanicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/mechanics/BroadcastMessageNodes.h"
#include "game/mechanics/Node.h"
#include "game/mechanics/Parallel.h"
#include "game/mechanics/Sequence.h"
#include "game/mechanics/TargetRunner.h"

void RegisterMechanicsTypes(engine::TypeRegistry& registry) {
    registry.Register<Node>();
    registry.Register<Control::Sequence>();
    registry.Register<Control::Parallel>();
    registry.Register<BroadcastMessage::LevelWin>();
    registry.Register<BroadcastMessage::LevelLose>();
    registry.Register<BroadcastMessage::IncreaseProgression>();
    registry.Register<SetMaxItemsProgression>();
    registry.Register<TargetRunner>();
}
