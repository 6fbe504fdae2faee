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
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for its item to be dropped on its target or on one of several extra drop areas. The
// item grows (or shrinks) and turns as the finger picks it up, follows the finger, and is tested
// where it is drawn when let go. The area that takes it is used up (its object switched off);
// the item may glide onto it and then takes the sorting order of the area's sprite. A drop
// elsewhere scales and turns the item back, and may glide it back to where the run began.
class DragAndScaleAtPickUp : public GestureNode {
public:
    // The first finger; a press over the interface does not pick the item. The item's collider
    // off at initialisation, on when a run begins, off after onEndRun; the glides on the node's
    // object, from where they begin, while elapsed <= their duration.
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
    engine::WiredEvent<> onSnapToTargetComplete;
    engine::Ref<engine::BoxCollider2D> target;
    std::vector<engine::Ref<engine::Collider2D>> extraColliders;
    engine::Ref<engine::BoxCollider2D> draggable;
    engine::Ref<engine::Renderer> graphic;
    bool returnToStart = false;
    bool localPosition = false;
    float returnDuration = 0;
    engine::Vector3 offset;
    std::string draggingLayerName = kDraggingLayerName;
    engine::LayerMask draggableLayer;
    bool snapToTarget = false;
    float snapDuration = 0;
    float forcedCompletedSnapDuration = 0;
    std::string audioName;
    engine::Vector3 scaleValue{1, 1, 1};
    float pickUpScaleDuration = 0;
    engine::Ease pickUpScaleEase = engine::Ease::Linear;
    float releaseScaleDuration = 0;
    engine::Ease releaseUpScaleEase = engine::Ease::Linear;
    engine::Vector3 expectedRotation;
    float rotationDuration = 0;
    engine::Ease rotationEase = engine::Ease::Linear;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    DragAndScaleAtPickUp() : GestureNode(kRow) {}

    // The completion predicate: dropped on an area, or forced.
    bool IsDragged() const { return isDragSuccess; }
    // Completes the gesture as a drop on the target, without the player.
    void ForceCompleteDrag();
    void SetSnapToTargetDuration(float duration) { snapToTargetDuration = duration; }
    void ResetFingerState() { isFingerDownInsideDraggable = false; }

    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    const engine::Vector3& StartPos() const { return startPos; }
    const engine::Vector3& InitialRotation() const { return initialRotation; }
    engine::Transform* TargetTrans() const { return targetTrans.get_or_null(); }
    float SnapToTargetDuration() const { return snapToTargetDuration; }

    // At the item's depth in front of the camera.
    engine::Vector3 GetFingerWorldPosition(const engine::Finger& finger) const override;

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::DragAndScaleAtPickUp, GestureNode, onStartDrag, onEndDrag,
               onDragSuccess, onSnapToTargetComplete, target, extraColliders, draggable, graphic,
               returnToStart, localPosition, returnDuration, offset, draggingLayerName,
               draggableLayer, snapToTarget, snapDuration, forcedCompletedSnapDuration, audioName,
               scaleValue, pickUpScaleDuration, pickUpScaleEase, releaseScaleDuration,
               releaseUpScaleEase, expectedRotation, rotationDuration, rotationEase, audioContainer,
               ForceCompleteDrag, SetSnapToTargetDuration, ResetFingerState)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override {
        ownCollider = draggable;
        return ownCollider;
    }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    bool IsDone() const override { return isDragSuccess; }

    // Also the target's collider off.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // The target and every extra area on; the start, scale and rotation recorded.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    // Also the update handler unhooked; the areas' colliders stay on.
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    void DoStartScaleEffect();
    void DoStartRotateEffect();
    void DoReleaseScale();
    void CheckDraggableInTarget();
    void OnDragSuccess();
    void ResetGraphic();
    void UpdateSortingLayerFollowTarget();
    void SnapToTarget();
    void ReturnToStart();
    void TurnTo(const engine::Vector3& eulerAngles);

    // The item's box as the frame picks and switches it, taken afresh at every ask.
    engine::Fresh<engine::Ref<engine::Collider2D>> ownCollider;

    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isDragSuccess;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<int> originalLayerId;
    engine::Fresh<bool> isFingerDownInsideDraggable;
    engine::Fresh<engine::Tween> scaleTween;
    engine::Fresh<engine::Vector3> initialScale;
    engine::Fresh<engine::Tween> rotateTween;
    engine::Fresh<engine::Vector3> initialRotation;
    engine::Fresh<engine::Ref<engine::Transform>> targetTrans;
    engine::Fresh<float> snapToTargetDuration;
    engine::Fresh<engine::RoutineHandle> returnRoutine;
};

}  // namespace Flow::Interaction
