#include "game/mechanics/MechanicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ActionListHint.h"
#include "game/core/Hint.h"
#include "game/core/LevelAutoPlayer.h"
#include "game/core/LevelPlayer.h"
#include "game/core/ListHint.h"
#include "game/mechanics/Node.h"
#include "game/mechanics/Parallel.h"
#include "game/mechanics/Sequence.h"
#include "game/ui/UIPageAnswer.h"
#include "game/ui/UIPageHint.h"

void RegisterMechanicsTypes(engine::TypeRegistry& registry) {
    registry.Register<Node>();
    registry.Register<Control::Sequence>();
    registry.Register<Control::Parallel>();
    registry.Register<Hint>();
    registry.Register<ListHint>();
    registry.Register<ActionListHint>();
    registry.Register<LevelPlayer>();
    registry.Register<LevelAutoPlayer>();
    registry.Register<UIPageHint>();
    registry.Register<UIPageAnswer>();
}
