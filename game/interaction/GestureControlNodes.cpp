/*
 * Each node checks its editor-set reference, makes one call on the gesture it points to and
 * finishes without waiting. The cancellation token is ignored, so a cancelled run that gets this
 * far still makes the call.
 */
#include "game/interaction/GestureControlNodes.h"

#include "game/core/EditorReference.h"

namespace Flow::Control {

engine::Task<> ForceTapCompleted::OnRunning(engine::CancellationToken) {
    // Comes before the call because the next line goes through the reference. The text repeats the
    // field's name, so rename both together.
    RequireReference(*this, tap.alive(), "tap");
    tap->SetTapped(true);
    co_return;
}

engine::Task<> ForceDragSingleTargetCompleted::OnRunning(engine::CancellationToken) {
    RequireReference(*this, dragSingleTarget.alive(), "dragSingleTarget");
    dragSingleTarget->ForceCompleted();
    co_return;
}

engine::Task<> ForceDragAndScaleComplete::OnRunning(engine::CancellationToken) {
    RequireReference(*this, dragAndScaleAtPickUp.alive(), "dragAndScaleAtPickUp");
    dragAndScaleAtPickUp->ForceCompleteDrag();
    co_return;
}

engine::Task<> ForceDragScrollRectComplete::OnRunning(engine::CancellationToken) {
    RequireReference(*this, drag.alive(), "drag");
    drag->ForceComplete();
    co_return;
}

engine::Task<> DisableMoveByFinger::OnRunning(engine::CancellationToken) {
    RequireReference(*this, moveByFinger.alive(), "moveByFinger");
    moveByFinger->Disable();
    co_return;
}

}  // namespace Flow::Control
