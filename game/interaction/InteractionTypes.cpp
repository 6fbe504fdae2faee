/*
 * Hands a fixed list of gesture, control and finger behaviour classes to the type registry, one
 * template call per class. Nothing is created or run here, and the registry passed in is the only
 * object touched. The calls name the classes themselves, so the header of each one has to be
 * included above.
 */
#include "game/interaction/InteractionTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/interaction/DeleteSprite.h"
#include "game/interaction/DeleteSpriteScrollRect.h"
#include "game/interaction/DragAndScaleAtPickUp.h"
#include "game/interaction/DragAnyTargetAndRun.h"
#include "game/interaction/DragOut.h"
#include "game/interaction/DragSingleTarget.h"
#include "game/interaction/DragSingleTargetScrollRect.h"
#include "game/interaction/Draw.h"
#include "game/interaction/GestureControlNodes.h"
#include "game/interaction/Hold.h"
#include "game/interaction/HoldItemInArea.h"
#include "game/interaction/MoveByFinger.h"
#include "game/interaction/MoveGameObjectFollowFinger.h"
#include "game/interaction/PlayerFingerMarker.h"
#include "game/interaction/SequenceTap.h"
#include "game/interaction/SlowSwipe.h"
#include "game/interaction/Swipe.h"
#include "game/interaction/SwipeInArea.h"
#include "game/interaction/SwipeLeftRightAndMove.h"
#include "game/interaction/Tap.h"

// A class that level files are to name needs its line here as well as its include; one left out is
// not made known by this function. No line uses the result of another.
void RegisterInteractionTypes(engine::TypeRegistry& registry) {
    registry.Register<Flow::Interaction::Tap>();
    registry.Register<Flow::Interaction::DragAnyTargetAndRun>();
    registry.Register<Flow::Interaction::Hold>();
    registry.Register<Flow::Interaction::HoldItemInArea>();
    registry.Register<Flow::Interaction::SequenceTap>();
    registry.Register<Flow::Interaction::SlowSwipe>();
    registry.Register<Flow::Interaction::SwipeInArea>();
    registry.Register<Flow::Interaction::DragSingleTargetScrollRect>();
    registry.Register<Flow::Interaction::DragAndScaleAtPickUp>();
    registry.Register<Flow::Interaction::DeleteSpriteScrollRect>();
    registry.Register<Flow::Interaction::DeleteSprite>();
    registry.Register<Flow::Interaction::MoveByFinger>();
    registry.Register<Flow::Interaction::Swipe>();
    registry.Register<Flow::Interaction::Draw>();
    registry.Register<Flow::Interaction::DragSingleTarget>();
    registry.Register<Flow::Interaction::DragOut>();
    registry.Register<Flow::Control::ForceTapCompleted>();
    registry.Register<Flow::Control::ForceDragSingleTargetCompleted>();
    registry.Register<Flow::Control::ForceDragAndScaleComplete>();
    registry.Register<Flow::Control::ForceDragScrollRectComplete>();
    registry.Register<Flow::Control::DisableMoveByFinger>();
    registry.Register<Flow::Interaction::SwipeLeftRightAndMove>();
    // These last two are declared outside the Flow namespaces and derive from engine::Behaviour,
    // not GestureNode, so they work while enabled and need no node's run.
    registry.Register<MoveGameObjectFollowFinger>();
    registry.Register<PlayerFingerMarker>();
}
