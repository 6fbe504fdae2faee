#pragma once

#include <memory>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/routine/RoutineHandle.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/interaction/Tap.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for requiredTap taps on its target, each less than maxSecondBetweenTwoTap seconds of
// scaled time after the previous counted one: a longer pause sets the count back to 0. A tap that
// misses the target neither counts nor resets. The sound plays when the sequence is complete; a
// requiredTap of 1 or less completes at the first tap.
//
// Neither the done flag nor the count is cleared when a run begins: a node tapped to the end
// completes its next run at once. A pending reset outlives the run but not the node.
class SequenceTap : public GestureNode {
public:
    // A tap's row, with the world point at the camera's distance.
    static inline const GestureRow kRow = [] {
        GestureRow row = Tap::kRow;
        row.depth = FingerDepth::AbsoluteCameraZ;
        return row;
    }();

    // Editor-set.
    engine::Ref<engine::Collider2D> target;
    engine::LayerMask layerMask;
    std::string audioName;
    int requiredTap = 0;
    float maxSecondBetweenTwoTap = 0;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    SequenceTap() : GestureNode(kRow) {}

    bool IsTapped() const { return isTapped; }
    int CurrentTap() const { return currentTap; }

    void OnFingerTapHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::SequenceTap, GestureNode, target, layerMask, audioName,
               requiredTap, maxSecondBetweenTwoTap, audioContainer)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return target; }
    engine::LayerMask& PickMask() override { return layerMask; }
    bool IsDone() const override { return isTapped; }
    // The completion sound.
    engine::Task<> OnDone(engine::CancellationToken token) override;

private:
    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isTapped;
    engine::Fresh<int> currentTap;
    // The pending count reset; stopped with the node.
    engine::Fresh<engine::RoutineHandle> resetTapCoroutine;
};

}  // namespace Flow::Interaction
