/*
 * Lets an item be dropped on any of several listed runners and then runs the one it landed on. The
 * release looks for a listed runner among the hits; a find sets detectedTarget, which OnDone
 * dereferences, and isDragged, which blocks further presses until the next run begins. A drop
 * elsewhere may glide the item back to startPos.
 */
#include "game/interaction/DragAnyTargetAndRun.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/EditorReference.h"

namespace Flow::Interaction {

engine::Task<> DragAnyTargetAndRun::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    originalLayerId = graphic->sortingLayerID;
    // Targets are set up one after another in list order; the list must hold no empty entries, as
    // each is used untested.
    for (const auto& target : targets) co_await target->Init(token);
}

engine::Task<> DragAnyTargetAndRun::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    startPos = draggable->transform()->position();
    isDragged = false;
}

engine::Task<> DragAnyTargetAndRun::OnDone(engine::CancellationToken token) {
    co_await detectedTarget->Run(token);
}

void DragAnyTargetAndRun::OnFingerDownHandler(const engine::Finger& finger) {
    if (isDragged) return;
    if (!PressDrag(finger, *draggable->transform(), isFingerDownInsideDraggable)) return;
    PlaySound(audioName);
    onStartDrag.Invoke();
    Hook(FingerEventKind::Update);
}

void DragAnyTargetAndRun::OnFingerUpdateHandler(const engine::Finger& finger) {
    FollowOnLayer(*draggable->transform(), *graphic, draggingLayerName, finger, offset);
}

void DragAnyTargetAndRun::OnFingerUpHandler(const engine::Finger& finger) {
    if (!ReleaseDrag(isFingerDownInsideDraggable, onEndDrag)) return;
    CheckDraggableInTargetAndDeleteHint(finger);
    if (isDragged) {
        onDragSuccess.Invoke();
    } else if (returnToStart) {
        // Only a drop that missed gets its layer back here; a successful one leaves the item on
        // the dragging layer.
        RestoreSortingLayer(*graphic, originalLayerId);
        StartReturn(*draggable->transform(), startPos, returnDuration);
    }
    isFingerDownInsideDraggable = false;
}

void DragAnyTargetAndRun::CheckDraggableInTargetAndDeleteHint(const engine::Finger& finger) {
    int count = QueryHits(finger, targetLayer, {offset.x, offset.y});
    for (int i = 0; i < count; ++i) {
        const engine::Collider2D* hit = HitAt(i).collider.get_or_null();
        if (!hit || hit == draggable.get_or_null()) continue;
        auto* runner = hit->gameObject()->GetComponent<TargetRunner>();
        if (!runner) continue;
        auto listed = std::find(targets.begin(), targets.end(), runner);
        // A runner outside the list is passed over and the next hit is tried; the first listed one
        // wins.
        if (listed == targets.end()) continue;
        detectedTarget = runner;
        runner->DisableCollider();
        isDragged = true;
        // The hint id comes from the runner's place in the list: third place is index 2, so with
        // hintOffset 3 hint 5 is removed.
        DeleteHintWithId(static_cast<int>(listed - targets.begin()));
        return;
    }
}

void DragAnyTargetAndRun::DeleteHintWithId(int id) {
    // A level without a hint still takes the drop.
    if (CheckReference(*this, hint.alive(), "hint")) hint->RemoveHint(id + hintOffset);
}

}  // namespace Flow::Interaction
