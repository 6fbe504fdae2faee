#pragma once

#include <memory>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits until its item has been dragged into an area and held there for holdingDuration seconds
// of scaled time. Time counts on the first finger's updates while the item (not the finger) lies
// in the area's box, and pauses while it is out. The sound starts when a hold starts from zero and
// stops at every release. A release before the time sets it back to 0 (kept with
// preserveResetOnFingerUp) and sends the item home when returnToStart is set; a release after it
// confirms the success: the item stays where it is and can no longer be picked.
//
// The hold usually succeeds while the finger is still down. The node then ends, but the release
// of that drag is still handled once, as the success, so a looping sound stops and the success
// events fire; then that handler goes too.
class HoldItemInArea : public GestureNode {
public:
    // A press of the first finger not over the interface; the first finger's updates; any
    // finger's release. The item goes back from where it was let go, while elapsed <= duration.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotOverGui;
        row.update = FingerRules::FirstFinger;
        row.up = FingerRules::AnyFinger;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Up};
        row.hitCount = 2;
        row.returnRule.fromReleasePoint = true;
        row.returnRule.inclusiveBound = true;
        return row;
    }();

    // Editor-set.
    engine::WiredEvent<> onStartDrag;
    engine::WiredEvent<> onEndDrag;
    engine::WiredEvent<float> onHolding;
    engine::WiredEvent<> onHoldSuccess;
    engine::Ref<engine::Collider2D> area;
    engine::Ref<engine::Collider2D> draggable;
    engine::Ref<engine::SpriteRenderer> graphic;
    bool returnToStart = false;
    bool localPosition = false;
    float returnDuration = 0;
    engine::Vector3 offset;
    std::string draggingLayerName = kDraggingLayerName;
    engine::LayerMask draggableLayer;
    float holdingDuration = 0;
    std::string audioName;
    bool loop = false;
    bool onlyUpdateWhileMoving = false;
    bool preserveResetOnFingerUp = false;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    HoldItemInArea() : GestureNode(kRow) {}

    bool IsHoldingEnough() const { return isHoldingEnough; }
    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    float ElapsedHoldingTime() const { return elapsedHoldingTime; }
    const engine::Vector3& StartPos() const { return startPos; }
    // Whether the item's position, at the area's depth, lies within the area's box.
    bool IsDraggableInArea() const;

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::HoldItemInArea, GestureNode, onStartDrag, onEndDrag, onHolding,
               onHoldSuccess, area, draggable, graphic, returnToStart, localPosition,
               returnDuration, offset, draggingLayerName, draggableLayer, holdingDuration,
               audioName, loop, onlyUpdateWhileMoving, preserveResetOnFingerUp, audioContainer)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return draggable; }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    bool IsDone() const override { return isHoldingEnough; }

    // The area goes off with the item, and the picture's sorting layer is read.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // The area comes on with the item; the start is recorded.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    // The item off (the area stays on); a drag still under way keeps its release.
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isHoldingEnough;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<int> originalLayerId;
    engine::Fresh<bool> isFingerDownInsideDraggable;
    engine::Fresh<float> elapsedHoldingTime;
    // The end of a run left the release of a drag under way to be handled.
    engine::Fresh<bool> releaseAfterEnd;
};

}  // namespace Flow::Interaction
