/*
 * Moves an object with the finger by writing world coordinates into fingerPos, clamping them and
 * placing the object there. The run listens for presses and releases; a press that picks the
 * object adds the update handler, which does the moving, and the release takes it away again. The
 * codec at the end reads the axis flags from level data.
 */
#include "game/interaction/MoveByFinger.h"

#include "engine/assets/ReadContext.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"

namespace Flow::Interaction {

engine::Vector3 MoveByFinger::GetFingerWorldPosition(const engine::Finger& finger) const {
    return FingerPick::WorldPoint(finger, CAMERA_DISTANCE, *cam);
}

// The sorting layer has to be read before a drag changes it, since releases restore this value.
// Seeding fingerPos from the object gives an axis that is not followed its coordinate, because a
// drag writes only the followed ones and z.
engine::Task<> MoveByFinger::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    originalLayerId = graphic->sortingLayerID;
    fingerPos = draggable->transform()->position();
    UpdateDraggablePosition();
}

engine::Task<> MoveByFinger::OnRunning(engine::CancellationToken) {
    SetOwnColliderEnabled(true);
    engine::Transform& item = *draggable->transform();
    startPos = localPosition ? item.localPosition() : item.position();
    // Hooking is once per handler, however often the node runs.
    Hook(FingerEventKind::Down);
    Hook(FingerEventKind::Up);
    return engine::Task<>::Completed();
}

void MoveByFinger::Disable() {
    Unhook(FingerEventKind::Update);
    Unhook(FingerEventKind::Down);
    Unhook(FingerEventKind::Up);
}

void MoveByFinger::OnFingerDownHandler(const engine::Finger& finger) {
    Pick pick = PickOwnCollider(finger);
    // A miss leaves the flag as it was; any other result overwrites it.
    if (pick == Pick::Missed) return;
    isFingerDownInsideDraggable = pick == Pick::Inside;
    if (!isFingerDownInsideDraggable) return;
    // The finger has the object now: a glide back under way would pull it away.
    StopReturn();
    onStartMoving.Invoke();
    Hook(FingerEventKind::Update);
}

void MoveByFinger::OnFingerUpdateHandler(const engine::Finger& finger) {
    SetDraggingLayer(*graphic, draggingLayerName);
    MoveObjectFollowAxis(finger);
}

void MoveByFinger::OnFingerUpHandler(const engine::Finger&) {
    if (!isFingerDownInsideDraggable) return;
    onEndMoving.Invoke();
    Unhook(FingerEventKind::Update);
    if (returnToStart) {
        // The glide can outlast this component, so its end callback checks a Ref before invoking
        // the event.
        engine::Ref<MoveByFinger> self(this);
        StartReturn(*draggable->transform(), startPos, returnDuration, [self] {
            if (self.alive()) self->onReturnToStart.Invoke();
        });
    }
    RestoreSortingLayer(*graphic, originalLayerId);
    isFingerDownInsideDraggable = false;
}

// With Horizontal alone, fingerPos (0, 1) and a finger at (3, 5) give (3, 1). Taking z from the
// object keeps the finger's camera distance from changing its depth.
void MoveByFinger::MoveObjectFollowAxis(const engine::Finger& finger) {
    engine::Vector3 world = GetFingerWorldPosition(finger);
    if (Follows(Axis::Horizontal)) fingerPos.x = world.x;
    if (Follows(Axis::Vertical)) fingerPos.y = world.y;
    fingerPos.z = draggable->transform()->position().z;
    UpdateDraggablePosition();
}

// Each pair of bounds has its own switch and applies even to an axis that is not followed.
void MoveByFinger::ClampInBounds() {
    if (horizontalBound) {
        if (fingerPos.x < leftBound)
            fingerPos.x = leftBound;
        else if (fingerPos.x > rightBound)
            fingerPos.x = rightBound;
    }
    if (verticalBound) {
        if (fingerPos.y < bottomBound)
            fingerPos.y = bottomBound;
        else if (fingerPos.y > topBound)
            fingerPos.y = topBound;
    }
}

void MoveByFinger::UpdateDraggablePosition() {
    ClampInBounds();
    draggable->transform()->SetPosition(fingerPos);
}

}  // namespace Flow::Interaction

void engine::FieldCodec<Flow::Interaction::MoveByFinger::Axis>::Read(
    Flow::Interaction::MoveByFinger::Axis& axis, const engine::Json& j, engine::ReadContext& ctx) {
    using Axis = Flow::Interaction::MoveByFinger::Axis;
    auto flag = [&](const engine::Json& item) -> int {
        if (item.is_string()) {
            if (item == "Horizontal") return static_cast<int>(Axis::Horizontal);
            if (item == "Vertical") return static_cast<int>(Axis::Vertical);
        }
        ctx.Fail("expected Horizontal or Vertical");
        return 0;
    };
    int flags = 0;
    if (j.is_number_integer()) {
        flags = j.get<int>();
        // Masking with ~6 leaves the bits other than 2 and 4: 5 leaves 1 and fails, while 0 passes
        // and follows no axis.
        if ((flags & ~6) != 0) ctx.Fail("the axes are the flags 2 (Vertical) and 4 (Horizontal)");
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Index(i);
            // Both names together give 4 | 2 = 6; a repeated name changes nothing.
            flags |= flag(j[i]);
        }
    } else {
        flags = flag(j);
    }
    axis = static_cast<Axis>(flags);
}
