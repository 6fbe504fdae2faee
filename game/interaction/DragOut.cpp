/*
 * Succeeds when a dragged item is let go outside a box. A press accepted by PressDrag hooks the
 * update handler, which moves the item with the finger; the release then tests the item's position
 * once and either switches its collider off or may send it back to startPos. That start and
 * originalLayerId are read at run begin and at init, so both are known before a drag needs them.
 */
#include "game/interaction/DragOut.h"

#include "engine/core/Transform.h"
#include "game/interaction/FingerPick.h"

namespace Flow::Interaction {

void DragOut::SwitchColliders(LifeStep step) {
    GestureNode::SwitchColliders(step);
    // An ending run leaves the target as it is; of the other steps, only a beginning run switches
    // it on.
    if (step != LifeStep::EndRun) target->SetEnabled(step == LifeStep::BeginRun);
}

engine::Task<> DragOut::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    originalLayerId = graphic->sortingLayerID;
}

engine::Task<> DragOut::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    startPos = PlaceOf(*draggable->transform(), localPosition);
}

engine::Task<> DragOut::OnDone(engine::CancellationToken) {
    if (!playAtStart) PlaySound(audioName);
    return engine::Task<>::Completed();
}

void DragOut::OnFingerDownHandler(const engine::Finger& finger) {
    if (!PressDrag(finger, *draggable->transform(), isFingerDownInsideDraggable)) return;
    onStartDrag.Invoke();
    if (playAtStart) PlaySound(audioName);
    Hook(FingerEventKind::Update);
}

void DragOut::OnFingerUpdateHandler(const engine::Finger& finger) {
    FollowOnLayer(*draggable->transform(), *graphic, draggingLayerName, finger, offset);
}

void DragOut::CheckDraggableOutTarget() {
    isDragged = !FingerPick::Contains(*target, draggable->transform()->position());
}

void DragOut::OnFingerUpHandler(const engine::Finger&) {
    if (!ReleaseDrag(isFingerDownInsideDraggable, onEndDrag)) return;
    CheckDraggableOutTarget();
    if (isDragged) {
        onDragSuccess.Invoke();
        draggable->SetEnabled(false);
    } else if (returnToStart) {
        StartReturn(*draggable->transform(), startPos, returnDuration, SpaceOf(localPosition));
    }
    // Reached after a hit and a miss alike, since the drag is over either way.
    EndDrag(*graphic, originalLayerId, isFingerDownInsideDraggable);
}

}  // namespace Flow::Interaction
