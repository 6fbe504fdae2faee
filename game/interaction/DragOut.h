#pragma once

#include <memory>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for its item to be dragged out of the area it starts in: pulled out of a box, off a
// shelf. The drop is judged where the item's pivot is (the finger plus `offset`); a drop still
// inside the area may glide the item back to where the run began. The sound plays once the run
// has succeeded, or at pick-up with playAtStart; a miss stops nothing.
//
// The glide back is the node's, not its object's: switching the object off does not stop it,
// destroying the node (a level cleaned mid-glide) does, and nothing is touched afterwards.
class DragOut : public GestureNode {
public:
    // As DragSingleTarget, but the glide back runs on the global scheduler, owned by the node.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotOverGui;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Up};
        row.returnRule.onNodeObject = false;
        row.returnRule.fromReleasePoint = true;
        row.returnRule.inclusiveBound = true;
        return row;
    }();

    // Editor-set.
    engine::WiredEvent<> onStartDrag;
    engine::WiredEvent<> onEndDrag;
    engine::WiredEvent<> onDragSuccess;
    engine::Ref<engine::BoxCollider2D> target;
    engine::Ref<engine::BoxCollider2D> draggable;
    engine::Ref<engine::SpriteRenderer> graphic;
    bool returnToStart = false;
    bool localPosition = false;
    float returnDuration = 0;
    engine::Vector3 offset;
    std::string draggingLayerName = kDraggingLayerName;
    engine::LayerMask draggableLayer;
    std::string audioName;
    bool playAtStart = false;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    DragOut() : GestureNode(kRow) {}

    bool IsDragged() const { return isDragged; }
    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    const engine::Vector3& StartPos() const { return startPos; }

    // The drop test: whether the item's pivot lies outside the target's box (its edges count as
    // inside).
    void CheckDraggableOutTarget();

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::DragOut, GestureNode, onStartDrag, onEndDrag, onDragSuccess,
               target, draggable, graphic, returnToStart, localPosition, returnDuration, offset,
               draggingLayerName, draggableLayer, audioName, playAtStart, audioContainer)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override {
        ownCollider = draggable;
        return ownCollider;
    }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    bool IsDone() const override { return isDragged; }
    // The target with the item at init and when a run begins.
    void SwitchColliders(LifeStep step) override;
    // The sound, unless it played at pick-up.
    engine::Task<> OnDone(engine::CancellationToken token) override;

    // Reads the picture's sorting layer.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // Records the start, local or world as the level says.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;

private:
    // The item's box as the frame picks and switches it, taken afresh at every ask.
    engine::Fresh<engine::Ref<engine::Collider2D>> ownCollider;

    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isDragged;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<int> originalLayerId;
    engine::Fresh<bool> isFingerDownInsideDraggable;
};

}  // namespace Flow::Interaction
