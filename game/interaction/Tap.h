#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Finger.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/FingerPick.h"
#include "game/interaction/FingerRule.h"
#include "game/mechanics/Node.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for a tap on its target. The target takes part in picking only while a run is under way;
// a tap on it plays the node's sound and ends the run at the next poll. A force node may end the
// run through SetTapped(true) instead.
//
// A cancelled run leaves the tap handler hooked and the target switched on until the node's
// object is destroyed, so a tap still sets the flag and plays the sound meanwhile.
class Tap : public Node {
public:
    static constexpr float RAY_DISTANCE = FingerPick::RAY_DISTANCE;
    // Taps of the first finger that did not go down over the interface.
    static constexpr FingerRule kTapRule = FingerRules::FirstFingerNotStartedOverGui;

    // Editor-set.
    engine::Ref<engine::Collider2D> target;
    engine::LayerMask layerMask;
    std::string audioName;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    bool IsTapped() const { return isTapped; }
    void SetTapped(bool tapped) { isTapped = tapped; }

    // A tap that picks the target sets the flag from the bounds test and, when inside, plays the
    // sound. A tap that picks nothing leaves the flag as it is, so it never clears a forced one.
    void OnFingerTapHandler(const engine::Finger& finger);
    // The world point under the finger at the camera's own depth.
    engine::Vector3 GetFingerWorldPosition(const engine::Finger& finger) const;

    // Editor aid: the target's object on the physics layer "Tap", and the mask that layer alone.
    void SetLayer();

    void OnDestroy() override;

    KW_REFLECT(Flow::Interaction::Tap, Node, target, layerMask, audioName, audioContainer,
               SetTapped, SetLayer)

protected:
    // Takes the main camera and switches the target off.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // Clears the flag, switches the target on and hooks the tap handler.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
    // Switches the target off before onEndRun, unhooks the handler after it.
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    // Run-time state: a copy starts afresh.
    engine::Fresh<engine::Ref<engine::Camera>> cam;
    engine::Fresh<bool> isTapped;
    engine::Fresh<std::array<engine::RaycastHit2D, 10>> hits;
};

}  // namespace Flow::Interaction
