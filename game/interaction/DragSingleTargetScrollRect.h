#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/interaction/ScrollListItem.h"

namespace Flow::Interaction {

// Waits for an item of a sideways-scrolling list to be pulled out and dropped on its target.
// A finger that went down on the item and slides along the list scrolls the list and leaves the
// item in its slot; the item leaves the list on the first update on which the finger is at
// least releasedMinDistance from where it went down and moves in releasedDirection. Out of the
// list it follows the finger, unclipped, while the list keeps still sideways. A release over the
// target and outside every excepted area succeeds (the item may snap onto the target); any other
// release fails, and the item may glide back into its slot.
class DragSingleTargetScrollRect : public GestureNode {
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    // The first finger; a press over the interface does not pick the item (the level keeps its
    // list out of that test). The frame switches no collider of the item: the item's own goes off
    // at a successful drop and while it goes back, and the target's when the run ends.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotOverGui;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Up};
        row.ownSwitch = {false, false, false};
        return row;
    }();

    // Editor-set.
    engine::WiredEvent<> onStartDrag;
    engine::WiredEvent<> onEndDrag;
    engine::WiredEvent<> onDragSuccess;
    engine::WiredEvent<> onReturnedStart;
    engine::Ref<engine::Collider2D> target;
    engine::Ref<engine::Collider2D> draggable;
    engine::Ref<engine::Image> graphic;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<engine::Collider2D>> exceptAreas;
    bool returnToStart = false;
    float returnDuration = 0;
    engine::Vector3 offset;
    engine::LayerMask draggableLayer;
    bool snapToTarget = false;
    float snapDuration = 0;
    std::string audioName;
    float releasedMinDistance = 0;
    Direction releasedDirection = Direction::Left;

    DragSingleTargetScrollRect() : GestureNode(kRow) {}

    // The completion predicate.
    bool IsDragged() const { return isDragged; }
    // Counts the gesture as done; nothing else happens and the item stays where it is.
    void ForceComplete() { isDragged = true; }

    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    bool IsReleased() const { return isReleased; }
    const engine::Vector3& StartPos() const { return startPos; }

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::DragSingleTargetScrollRect, GestureNode, onStartDrag, onEndDrag,
               onDragSuccess, onReturnedStart, target, draggable, graphic, scrollRect, exceptAreas,
               returnToStart, returnDuration, offset, draggableLayer, snapToTarget, snapDuration,
               audioName, releasedMinDistance, releasedDirection, ForceComplete)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return draggable; }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    bool IsDone() const override { return isDragged; }
    // Unhooks the update handler with the others; a run ended while the item is out of the list
    // gives the list its sideways scrolling back.
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    bool CheckDraggableInTarget() const;
    bool IsInExceptAreas(const engine::Vector3& point) const;
    void SnapToTarget();
    void ReturnToStart();
    engine::RectTransform& Item() const;

    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isDragged;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<bool> isFingerDownInsideDraggable;
    engine::Fresh<engine::Vector3> fingerDownWorldPos;
    engine::Fresh<bool> isReleased;
    engine::Fresh<engine::RoutineHandle> snapRoutine;
    engine::Fresh<engine::RoutineHandle> returnRoutine;
};

ENGINE_ENUM_NAMES(DragSingleTargetScrollRect::Direction, Left, Right, Up, Down)

}  // namespace Flow::Interaction
