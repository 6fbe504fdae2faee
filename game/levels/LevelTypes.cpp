#include "game/levels/LevelTypes.h"

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/TypeRegistry.h"
#include "game/levels/ActionListHint.h"
#include "game/levels/HintNodes.h"
#include "game/levels/LevelAutoPlayer.h"
#include "game/levels/LevelDescription.h"
#include "game/levels/LevelPlayer.h"
#include "game/levels/LevelTools.h"
#include "game/levels/ListHint.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    registry.Register<ListHint>();
    registry.Register<ActionListHint>();
    registry.Register<LevelPlayer>();
    registry.Register<LevelAutoPlayer>();
    registry.Register<InvokeHint>();
    registry.Register<RemoveListHint>();
    registry.Register<RemoveActionListHint>();
    registry.Register<ContinueClockCounterOnGameplay>();
    registry.Register<SetUIProgressBarMaxValue>();
    registry.Register<FindAndSetRemoveHintList>();
    registry.Register<FindAndSetRemoveActionHintList>();
    registry.Register<GenerateTransform>();
    engine::AssetKindRegistry::Instance().AddPrefabForm(LevelDescription::FileSuffix,
                                                        &LevelDescription::BuildPrefab);
}
