/*
 * Enters the level-script types in the registry, so that level files can be read with them. One
 * call to RegisterMechanicsTypes does the whole job: it registers the node base, the containers
 * and a few message and progression nodes itself, then passes the same registry to the group
 * functions for the rest. Each type is given as a template argument, so its header has to be
 * included above.
 */
#include "game/mechanics/MechanicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/mechanics/BroadcastMessageNodes.h"
#include "game/mechanics/CenterScrollViewItem.h"
#include "game/mechanics/Conditions.h"
#include "game/mechanics/ControlNodes.h"
#include "game/mechanics/FlowTweenNodes.h"
#include "game/mechanics/HoldTransformInArea.h"
#include "game/mechanics/ItemListNodes.h"
#include "game/mechanics/ItemLists.h"
#include "game/mechanics/Node.h"
#include "game/mechanics/Parallel.h"
#include "game/mechanics/Sequence.h"
#include "game/mechanics/TargetRunner.h"
#include "game/mechanics/TextNodes.h"
#include "game/mechanics/TweenNodes.h"
#include "game/mechanics/WaitNodes.h"
#include "game/mechanics/WaitSecondsAndSetToText.h"

void RegisterMechanicsTypes(engine::TypeRegistry& registry) {
    registry.Register<Node>();
    registry.Register<Control::Sequence>();
    registry.Register<Control::Parallel>();
    registry.Register<BroadcastMessage::LevelWin>();
    registry.Register<BroadcastMessage::LevelLose>();
    registry.Register<BroadcastMessage::IncreaseProgression>();
    registry.Register<SetMaxItemsProgression>();
    registry.Register<TargetRunner>();
    // The groups are reached through these calls, so start-up code needs only this one function. A
    // new group needs its own call here, or its types stay unknown to a registry filled through
    // this function.
    RegisterWaitAndControlTypes(registry);
    RegisterMessageAndTweenTypes(registry);
    RegisterObjectEffectVariableTypes(registry);
    RegisterAnimationNodeTypes(registry);
}

// A new message, text, tween or item-list node needs a line here besides its KW_REFLECT, which
// describes the fields but does not appear in this list by itself.
void RegisterMessageAndTweenTypes(engine::TypeRegistry& registry) {
    registry.Register<BroadcastMessage::DisableCounterText>();
    registry.Register<BroadcastMessage::SetAndShowQuoteText>();
    registry.Register<BroadcastMessage::SetLosingReason>();
    registry.Register<BroadcastMessage::SetWinTextLocalization>();
    registry.Register<ShowWrongIcon>();
    registry.Register<StopCoolDown>();
    registry.Register<SetHintText>();
    registry.Register<SetTextMeshPro>();
    registry.Register<SetTextLocalization>();
    registry.Register<SetEnableBehaviour>();
    registry.Register<LogFirebaseLevelInteraction>();
    registry.Register<WaitSecondsAndSetToText>();
    registry.Register<Tweening::DOFade>();
    registry.Register<Tweening::DoFadeImage>();
    registry.Register<Tweening::DoFadeMultiSprites>();
    registry.Register<Tweening::DOFadeSpineAnim>();
    registry.Register<Tweening::Scale>();
    registry.Register<Tweening::LocalMove>();
    registry.Register<Tweening::Move>();
    // This function stands at global scope, so these names are written out with Flow:: in front.
    // Tweening::Move above and Flow::Tweening::DOMove are separate classes, each with its own
    // entry; one does not stand in for the other.
    registry.Register<Flow::Tweening::DOFillImage>();
    registry.Register<Flow::Tweening::DOKill>();
    registry.Register<Flow::Tweening::DOMove>();
    registry.Register<Flow::Tweening::DORotate>();
    registry.Register<Flow::Tweening::DOScale>();
    registry.Register<Flow::Tweening::DoPath>();
    registry.Register<Flow::Tweening::DoSlerp>();
    // TransformsList and RendererList derive from engine::Behaviour, not from Node. They are
    // components that the item-list nodes below refer to, and they hold the row and position those
    // nodes work on, so they need entries of their own.
    registry.Register<TransformsList>();
    registry.Register<CenterScrollViewItem>();
    registry.Register<RendererList>();
    registry.Register<IncreaseIndexFromTransformList>();
    registry.Register<IncreaseIndexRendererList>();
    registry.Register<DisableCurrentTransform>();
    registry.Register<EnableCurrentTransform>();
    registry.Register<SetParentToCurrentTransform>();
    registry.Register<SetPositionAtCurrentTransform>();
    registry.Register<SetSortingOrderFollowCurrentRenderer>();
    registry.Register<MoveToCurrentTransform>();
    registry.Register<SnapToCurrentTransform>();
    // Refers to no list, unlike the item-list nodes before it; it is declared in the same header
    // and registered with them.
    registry.Register<TransparencySortAxisSetter>();
}

void RegisterWaitAndControlTypes(engine::TypeRegistry& registry) {
    registry.Register<Flow::Wait::WaitSecond>();
    registry.Register<Flow::Wait::WaitNodeCompleted>();
    registry.Register<Flow::Wait::WaitAnyNodeCompleted>();
    registry.Register<Flow::Wait::WaitNumberOfNodeCompleted>();
    registry.Register<Flow::Wait::WaitAllConditions>();
    registry.Register<Flow::Wait::WaitAllGameObjectsDisabled>();
    registry.Register<Flow::Wait::WaitAllNodeEnabled>();
    registry.Register<Flow::Wait::WaitUntilTargetInArea>();
    // Belongs with the waits although it lies outside Flow::Wait: its run ends once enough time in
    // the area has been counted, and it uses the area test from that namespace.
    registry.Register<HoldTransformInArea>();
    registry.Register<Flow::Conditions::ConditionObjectInArea>();
    registry.Register<Flow::Control::ExecuteNode>();
    registry.Register<Flow::Control::LoopUntilAllNodeCompleted>();
    registry.Register<Flow::Control::ForceWaitAllConditionsComplete>();
}
