#pragma once

#include <memory>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for its item to be dropped on its target. The drop is judged where the item's pivot is
// (the finger plus `offset`), not where the finger is. A hit may snap the item onto the target,
// which it follows if it moves, and the item can no longer be picked; a miss stops the drag
// sound and may glide the item back to where the run began. The drag sound plays at pick-up.
//
// The flag is kept from one run to the next: a node that has succeeded, or was forced, ends its
// next run at the first poll.
class DragSingleTarget : public GestureNode {
public:
    // A press of the first finger not over the interface; the first finger's updates and
    // releases. The item off at initialisation, on when a run begins, off after onEndRun; the
    // target goes on with it and stays on. The item goes back from where it was let go, on the
    // node's object, while elapsed <= returnDuration.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotOverGui;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Up};
        row.returnRule.fromReleasePoint = true;
        row.returnRule.inclusiveBound = true;
        return row;
    }();

    // Editor-set.
    engine::WiredEvent<> onStartDrag;
    engine::WiredEvent<> onEndDrag;
    engine::WiredEvent<> onDragSuccess;
    engine::WiredEvent<> onReturnToStart;
    engine::Ref<engine::Collider2D> target;
    engine::Ref<engine::Collider2D> draggable;
    engine::Ref<engine::Renderer> graphic;
    bool returnToStart = false;
    bool localPosition = false;
    float returnDuration = 0;
    engine::Vector3 offset;
    std::string draggingLayerName = kDraggingLayerName;
    engine::LayerMask draggableLayer;
    bool snapToTarget = false;
    float snapDuration = 0;
    std::string audioName;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    DragSingleTarget() : GestureNode(kRow) {}

    bool IsDragged() const { return isDragged; }
    // Counts the drag as done, and nothing else: no event, no snap, the item where it is.
    void ForceCompleted() { isDragged = true; }
    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    const engine::Vector3& StartPos() const { return startPos; }

    // The drop test: whether the item's pivot lies within the target's box (edges included).
    void CheckDraggableInTarget();

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::DragSingleTarget, GestureNode, onStartDrag, onEndDrag,
               onDragSuccess, onReturnToStart, target, draggable, graphic, returnToStart,
               localPosition, returnDuration, offset, draggingLayerName, draggableLayer,
               snapToTarget, snapDuration, audioName, audioContainer, ForceCompleted)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return draggable; }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    bool IsDone() const override { return isDragged; }
    // The target with the item at init and when a run begins.
    void SwitchColliders(LifeStep step) override;

    // Reads the picture's sorting layer.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // Records the start, local or world as the level says.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    // Also the update handler unhooked: a drag under way stays where it is.
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isDragged;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<int> originalLayerId;
    engine::Fresh<bool> isFingerDownInsideDraggable;
};

}  // namespace Flow::Interaction
