#pragma once

#include <memory>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/input/Finger.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits until a finger has stayed on its area for holdDuration seconds of scaled time. A press
// that picks the area starts the count; every finger inside adds its frame time (two fingers
// count twice as fast), a finger outside pauses it, and any finger's release sets it back to 0.
// The progress goes out through OnHolding; the sound plays when the hold is complete.
//
// Neither the done flag nor the time is cleared when a run begins: a node held to the end
// completes its next run at once.
class Hold : public GestureNode {
public:
    // A press of the first finger that did not start over the interface; updates and releases of
    // any finger. The area off before onEndRun.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotStartedOverGui;
        row.update = FingerRules::AnyFinger;
        row.up = FingerRules::AnyFinger;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Up};
        row.hitCount = 10;
        row.clearHits = false;
        row.endSwitch = EndSwitch::BeforeEndRun;
        row.physicsLayer = "Hold";
        return row;
    }();

    // Editor-set.
    engine::WiredEvent<float> OnHolding;
    engine::Ref<engine::Collider2D> area;
    engine::LayerMask layerMask;
    float holdDuration = 0;
    std::string audioName;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    Hold() : GestureNode(kRow) {}

    bool IsCompleted() const { return isCompletedHold; }
    bool CanHold() const { return canHold; }
    float HoldTime() const { return holdTime; }

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::Hold, GestureNode, OnHolding, area, layerMask, holdDuration,
               audioName, audioContainer)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return area; }
    engine::LayerMask& PickMask() override { return layerMask; }
    bool IsDone() const override { return isCompletedHold; }
    // The completion sound.
    engine::Task<> OnDone(engine::CancellationToken token) override;
    // Also lets go of a hold under way.
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isCompletedHold;
    engine::Fresh<bool> canHold;
    engine::Fresh<float> holdTime;
};

}  // namespace Flow::Interaction
