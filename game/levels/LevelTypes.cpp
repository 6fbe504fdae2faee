/*
 * Fills the type registry it is given with the level behaviours, hints and level tools, then ties
 * the level file suffix to the function that builds a prefab from such a file. The two halves
 * write to different places: the types go to the registry passed in, the prefab form to the
 * AssetKindRegistry singleton.
 */
#include "game/levels/LevelTypes.h"

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/TypeRegistry.h"
#include "game/levels/ActionListHint.h"
#include "game/levels/CheckCorrectAnswerLevel039.h"
#include "game/levels/HintNodes.h"
#include "game/levels/LevelAutoPlayer.h"
#include "game/levels/LevelDescription.h"
#include "game/levels/LevelPlayer.h"
#include "game/levels/LevelScripts.h"
#include "game/levels/LevelTools.h"
#include "game/levels/ListHint.h"
#include "game/levels/MoveAndPlayAnim.h"
#include "game/levels/ViewCone.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    registry.Register<ListHint>();
    registry.Register<ActionListHint>();
    registry.Register<LevelPlayer>();
    registry.Register<LevelAutoPlayer>();
    registry.Register<InvokeHint>();
    // LevelTools looks up this type and RemoveActionListHint in the TypeRegistry singleton when it
    // numbers hints, and falls back to the class's own description if the lookup finds nothing.
    registry.Register<RemoveListHint>();
    registry.Register<RemoveActionListHint>();
    registry.Register<ContinueClockCounterOnGameplay>();
    registry.Register<SetUIProgressBarMaxValue>();
    registry.Register<FindAndSetRemoveHintList>();
    registry.Register<FindAndSetRemoveActionHintList>();
    registry.Register<GenerateTransform>();
    registry.Register<SetMainCameraOnEnable>();
    registry.Register<SetScaleLevel9>();
    registry.Register<UpdatePosition>();
    registry.Register<SetSpineAnim>();
    registry.Register<SpineSkinSetter>();
    registry.Register<AlphaSpriteSetter>();
    registry.Register<CurrentTransformActivationTrigger>();
    registry.Register<UpdateLocalPositionAsTargetLocalPosition>();
    registry.Register<ScaleFollowCameraSize_Level125>();
    registry.Register<LoopBg_Level_028>();
    registry.Register<PlaySingleSound_Level032>();
    registry.Register<AudioPlayerForAnimEvent>();
    registry.Register<Levels::Level_106::Scripts::SetRendererOrder>();
    registry.Register<MoveAndPlayAnim>();
    registry.Register<MoveAndPlayAnim_Level_021>();
    registry.Register<ViewCone>();
    registry.Register<CheckCorrectAnswerLevel039>();
    // BuildPrefab is only handed over by address here; no level is built during registration.
    engine::AssetKindRegistry::Instance().AddPrefabForm(LevelDescription::FileSuffix,
                                                        &LevelDescription::BuildPrefab);
}
