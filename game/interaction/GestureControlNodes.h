#pragma once
// One-shot nodes that end or stop a gesture node from outside, as if the player had done it.
// Each makes its one call on every run, whether or not the gesture is running; the gesture's own
// rules say when the flag it sets is cleared again.

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "game/interaction/DragAndScaleAtPickUp.h"
#include "game/interaction/DragSingleTarget.h"
#include "game/interaction/DragSingleTargetScrollRect.h"
#include "game/interaction/MoveByFinger.h"
#include "game/interaction/Tap.h"
#include "game/mechanics/IControlNode.h"
#include "game/mechanics/Node.h"

namespace Flow::Control {

// The tap counts as tapped.
class ForceTapCompleted : public Node, public IControlNode {
public:
    engine::Ref<Flow::Interaction::Tap> tap;

    KW_REFLECT(Flow::Control::ForceTapCompleted, Node, tap)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The drop drag counts as done; nothing else of a success happens.
class ForceDragSingleTargetCompleted : public Node, public IControlNode {
public:
    engine::Ref<Flow::Interaction::DragSingleTarget> dragSingleTarget;

    KW_REFLECT(Flow::Control::ForceDragSingleTargetCompleted, Node, dragSingleTarget)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The drag completes as a success, its whole success handling included, on every call.
class ForceDragAndScaleComplete : public Node {
public:
    engine::Ref<Flow::Interaction::DragAndScaleAtPickUp> dragAndScaleAtPickUp;

    KW_REFLECT(Flow::Control::ForceDragAndScaleComplete, Node, dragAndScaleAtPickUp)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The scroll-list drag counts as done.
class ForceDragScrollRectComplete : public Node, public IControlNode {
public:
    engine::Ref<Flow::Interaction::DragSingleTargetScrollRect> drag;

    KW_REFLECT(Flow::Control::ForceDragScrollRectComplete, Node, drag)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The mover stops following the finger; a drag under way stops where it is.
class DisableMoveByFinger : public Node, public IControlNode {
public:
    engine::Ref<Flow::Interaction::MoveByFinger> moveByFinger;

    KW_REFLECT(Flow::Control::DisableMoveByFinger, Node, moveByFinger)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Flow::Control
