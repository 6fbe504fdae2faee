/*
 * Tells a pull out of a scrolling list from a slide along it, then judges the drop. The press
 * records the slot and the finger's position, and updates leave the item alone until the gate is
 * passed once. From then on isReleased is true, the item follows the finger, and the list's
 * scrolling stays switched off until the release or the end of the run. The release judges the
 * item's position and starts a snap or a return, each held in its own routine handle.
 */
#include "game/interaction/DragSingleTargetScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/interaction/GestureGlide.h"

namespace Flow::Interaction {

engine::RectTransform& DragSingleTargetScrollRect::Item() const {
    return *engine::RectTransform::Of(*draggable->gameObject());
}

engine::Task<> DragSingleTargetScrollRect::OnEndRun(engine::CancellationToken token) {
    co_await GestureNode::OnEndRun(token);
    target->SetEnabled(false);
    Unhook(FingerEventKind::Update);
    // Forced while the player held the item out: no release will come to switch the list back.
    if (isReleased) {
        isReleased = false;
        ScrollListItem::SetScrolling(scrollRect.get_or_null(), true);
    }
}

void DragSingleTargetScrollRect::OnFingerDownHandler(const engine::Finger& finger) {
    Pick pick = PickOwnCollider(finger);
    // A miss leaves the flag as it was; any other pick rewrites it.
    if (pick == Pick::Missed) return;
    isFingerDownInsideDraggable = pick == Pick::Inside;
    if (!isFingerDownInsideDraggable) return;
    // Taken at the press, while the item is still in its slot, and used later as the goal of the
    // return.
    startPos = ScrollListItem::AnchoredOf(Item());
    engine::Vector3 down = GetFingerWorldPosition(finger);
    // The finger's point takes the item's depth, as it does in the update handler, so the gate
    // compares two points on one plane.
    down.z = draggable->transform()->position().z;
    fingerDownWorldPos = down;
    BeginFollow(*draggable->transform());
    Hook(FingerEventKind::Update);
}

void DragSingleTargetScrollRect::OnFingerUpdateHandler(const engine::Finger& finger) {
    if (!ScrollListItem::Moved(finger.screenDelta())) return;
    engine::Transform& item = *draggable->transform();
    engine::Vector3 at = GetFingerWorldPosition(finger);
    at.z = item.position().z;
    fingerPos = at;
    // The gate counts only until it is first passed; afterwards the item follows even if the
    // finger turns back towards its slot.
    if (!isReleased &&
        !ScrollListItem::PassesGate(fingerDownWorldPos, at, releasedMinDistance,
                                    static_cast<ScrollListItem::Way>(releasedDirection),
                                    finger.screenDelta()))
        return;
    // At the press's depth plus offset.z, as every dragged item of the frame.
    Follow(item, finger, offset);
    // What follows happens once per pull, on the update that passed the gate.
    if (isReleased) return;
    isReleased = true;
    onStartDrag.Invoke();
    ScrollListItem::SetOut(graphic.get_or_null(), scrollRect.get_or_null(), true);
    PlaySound(audioName);
}

void DragSingleTargetScrollRect::OnFingerUpHandler(const engine::Finger&) {
    // Also reached by a press that never pulled the item out: onEndDrag is raised and the drop is
    // judged with the item wherever it is.
    if (!isFingerDownInsideDraggable) return;
    isReleased = false;
    onEndDrag.Invoke();
    ScrollListItem::SetScrolling(scrollRect.get_or_null(), true);
    Unhook(FingerEventKind::Update);
    isDragged = CheckDraggableInTarget();
    if (isDragged) {
        onDragSuccess.Invoke();
        if (snapToTarget) SnapToTarget();
        draggable->SetEnabled(false);
    } else if (returnToStart) {
        ReturnToStart();
    }
    isFingerDownInsideDraggable = false;
}

bool DragSingleTargetScrollRect::CheckDraggableInTarget() const {
    engine::Vector3 p = draggable->transform()->position();
    // Excepted areas win: a point inside both the target and one of them is a miss.
    if (IsInExceptAreas(p)) return false;
    // Takes the target's own depth, so only x and y decide: an item at (3, 2, -5) over a target at
    // z 0 is tested as (3, 2, 0).
    return target->bounds().Contains({p.x, p.y, target->transform()->position().z});
}

bool DragSingleTargetScrollRect::IsInExceptAreas(const engine::Vector3& p) const {
    for (const auto& area : exceptAreas) {
        // Empty entries in the list are skipped.
        const engine::Collider2D* c = area.get_or_null();
        if (c && c->bounds().Contains({p.x, p.y, c->transform()->position().z})) return true;
    }
    return false;
}

void DragSingleTargetScrollRect::SnapToTarget() {
    engine::Ref<engine::Transform> item(draggable->transform());
    engine::Ref<engine::Transform> onto(target->transform());
    Glide glide;
    glide.get = [item] { return item->position(); };
    glide.set = [item](const engine::Vector3& p) { item->SetPosition(p); };
    // A function rather than a fixed point, so the target's position can be read anew if it moves.
    glide.to = [onto] { return onto->position(); };
    glide.alive = [item, onto] { return item.alive() && onto.alive(); };
    glide.duration = snapDuration;
    snapRoutine.Stop();
    snapRoutine = engine::RoutineScheduler::Current().Start(*this, GlideRoutine(std::move(glide)));
}

void DragSingleTargetScrollRect::ReturnToStart() {
    // Off during the way back, so the item cannot be picked again before it is in its slot; atEnd
    // switches it on before raising the event.
    draggable->SetEnabled(false);
    engine::Ref<DragSingleTargetScrollRect> self(this);
    auto atEnd = [self] {
        // The node may be gone by the time the return ends.
        if (!self.alive()) return;
        self->draggable->SetEnabled(true);
        self->onReturnedStart.Invoke();
        ScrollListItem::SetMasked(self->graphic.get_or_null(), true);
    };
    returnRoutine.Stop();
    returnRoutine = engine::RoutineScheduler::Current().Start(
        *this, ScrollListItem::BackToSlot(Item(), startPos, returnDuration, atEnd));
}

}  // namespace Flow::Interaction
