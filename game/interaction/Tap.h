#pragma once

#include <memory>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for a tap on its target. The target takes part in picking only while a run is under way;
// a tap on it plays the node's sound and ends the run at the next poll. A force node may end the
// run through SetTapped(true) instead.
//
// A cancelled run leaves the tap handler hooked and the target switched on until the node's
// object is destroyed, so a tap still sets the flag and plays the sound meanwhile.
class Tap : public GestureNode {
public:
    // Taps of the first finger that did not go down over the interface; the target off before
    // onEndRun.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.tap = FingerRules::FirstFingerNotStartedOverGui;
        row.runHandlers = {FingerEventKind::Tap};
        row.hitCount = 10;
        row.clearHits = false;
        row.endSwitch = EndSwitch::BeforeEndRun;
        row.physicsLayer = "Tap";
        return row;
    }();

    // Editor-set.
    engine::Ref<engine::Collider2D> target;
    engine::LayerMask layerMask;
    std::string audioName;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    Tap() : GestureNode(kRow) {}

    bool IsTapped() const { return isTapped; }
    void SetTapped(bool tapped) { isTapped = tapped; }

    // A tap that picks the target sets the flag from the bounds test and, when inside, plays the
    // sound. A tap that picks nothing leaves the flag as it is, so it never clears a forced one.
    void OnFingerTapHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::Tap, GestureNode, target, layerMask, audioName, audioContainer,
               SetTapped)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return target; }
    engine::LayerMask& PickMask() override { return layerMask; }
    bool IsDone() const override { return isTapped; }
    // Clears the flag.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;

private:
    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isTapped;
};

}  // namespace Flow::Interaction
