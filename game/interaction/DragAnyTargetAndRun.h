#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/Hint.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/mechanics/TargetRunner.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for its item to be dragged onto any one of several targets, then runs that target and
// completes when the target's run ends: a level with several right answers, each with its own
// follow-up. A drop on a listed target switches the target's collider off for good, removes the
// hint line of its place in the list (plus hintOffset), and leaves the item there. A drop
// elsewhere sends the item back when returnToStart is set, or leaves it where it fell.
class DragAnyTargetAndRun : public GestureNode {
public:
    static constexpr int Z_RAY_POSITION = static_cast<int>(FingerPick::RAY_ORIGIN_Z);
    // The first finger; a press over the interface does not pick the item. The item goes back
    // from wherever it is at each step, as long as elapsed < returnDuration.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotOverGui;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Up};
        row.hitCount = 20;
        return row;
    }();

    // Editor-set.
    engine::WiredEvent<> onStartDrag;
    engine::WiredEvent<> onEndDrag;
    engine::WiredEvent<> onDragSuccess;
    engine::Ref<engine::Collider2D> draggable;
    engine::Ref<engine::Renderer> graphic;
    std::vector<engine::Ref<TargetRunner>> targets;
    engine::Ref<Hint> hint;
    int hintOffset = 0;
    bool returnToStart = false;
    float returnDuration = 0;
    engine::Vector3 offset;
    std::string draggingLayerName = kDraggingLayerName;
    engine::LayerMask draggableLayer;
    engine::LayerMask targetLayer;
    std::string audioName;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    DragAnyTargetAndRun() : GestureNode(kRow) {}

    // The completion predicate: dropped on a listed target.
    bool IsDragged() const { return isDragged; }
    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    const engine::Ref<TargetRunner>& DetectedTarget() const { return detectedTarget; }
    const engine::Vector3& StartPos() const { return startPos; }

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::DragAnyTargetAndRun, GestureNode, onStartDrag, onEndDrag,
               onDragSuccess, draggable, graphic, targets, hint, hintOffset, returnToStart,
               returnDuration, offset, draggingLayerName, draggableLayer, targetLayer, audioName,
               audioContainer)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return draggable; }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    bool IsDone() const override { return isDragged; }
    // Runs the chosen target.
    engine::Task<> OnDone(engine::CancellationToken token) override;

    // Reads the picture's sorting layer and initialises every target in list order.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // Records the start and clears the flag; a target chosen by an earlier run stays off.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;

private:
    // The drop test along the finger's ray moved by offset's x and y, where the item is drawn.
    void CheckDraggableInTargetAndDeleteHint(const engine::Finger& finger);
    void DeleteHintWithId(int id);

    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isDragged;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<int> originalLayerId;
    engine::Fresh<bool> isFingerDownInsideDraggable;
    engine::Fresh<engine::Ref<TargetRunner>> detectedTarget;
};

}  // namespace Flow::Interaction
