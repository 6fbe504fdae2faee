/*
 * Succeeds when a dragged item is let go with its position inside the target. The press starts the
 * sound and hooks the update handler, the updates move the item, and the release writes isDragged,
 * which then chooses between success and a possible return to startPos. The layer read at init and
 * the start read at run begin are what the release uses to undo the drag.
 */
#include "game/interaction/DragSingleTarget.h"

#include "engine/core/Transform.h"
#include "game/interaction/FingerPick.h"

namespace Flow::Interaction {

void DragSingleTarget::SwitchColliders(LifeStep step) {
    GestureNode::SwitchColliders(step);
    if (step != LifeStep::EndRun) target->SetEnabled(step == LifeStep::BeginRun);
}

engine::Task<> DragSingleTarget::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    originalLayerId = graphic->sortingLayerID;
}

engine::Task<> DragSingleTarget::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    startPos = PlaceOf(*draggable->transform(), localPosition);
}

engine::Task<> DragSingleTarget::OnEndRun(engine::CancellationToken token) {
    co_await GestureNode::OnEndRun(token);
    Unhook(FingerEventKind::Update);
}

void DragSingleTarget::OnFingerDownHandler(const engine::Finger& finger) {
    if (!PressDrag(finger, *draggable->transform(), isFingerDownInsideDraggable)) return;
    PlaySound(audioName);
    onStartDrag.Invoke();
    Hook(FingerEventKind::Update);
}

void DragSingleTarget::OnFingerUpdateHandler(const engine::Finger& finger) {
    FollowOnLayer(*draggable->transform(), *graphic, draggingLayerName, finger, offset);
}

void DragSingleTarget::CheckDraggableInTarget() {
    // Judges the item's position alone, so a picture that merely overlaps the target is still a
    // miss.
    isDragged = FingerPick::Contains(*target, draggable->transform()->position());
}

void DragSingleTarget::OnFingerUpHandler(const engine::Finger&) {
    if (!ReleaseDrag(isFingerDownInsideDraggable, onEndDrag)) return;
    CheckDraggableInTarget();
    engine::Transform& item = *draggable->transform();
    if (isDragged) {
        onDragSuccess.Invoke();
        if (snapToTarget) StartSnap(item, *target->transform(), snapDuration);
        draggable->SetEnabled(false);
    } else {
        // Only a miss cuts the sound begun at the press; after a hit it may play on.
        StopSound(audioName);
        // The event is handed over as a callback, not raised here; without returnToStart it is
        // never raised and the item stays where it fell.
        if (returnToStart)
            StartReturn(item, startPos, returnDuration, SpaceOf(localPosition),
                        [this] { onReturnToStart.Invoke(); });
    }
    EndDrag(*graphic, originalLayerId, isFingerDownInsideDraggable);
}

}  // namespace Flow::Interaction
