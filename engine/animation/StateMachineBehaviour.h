#pragma once
// Work attached to a state of an animator controller. Each animator plays on its own copies,
// made through Clone when the controller is set, so a behaviour may keep state of its own. A data
// asset, so that files can describe behaviours with their fields.

#include <memory>

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/assets/DataAsset.h"

namespace engine {

class Animator;
struct AnimatorBehaviourWiring;

class StateMachineBehaviour : public DataAsset {
public:
    // Called at the animation stage of the frame in which the state was entered (by Play, by a
    // transition, or as the layer's default state), before the state advances.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}

    virtual std::shared_ptr<StateMachineBehaviour> Clone() const = 0;
    // Called on each copy made for `owner`, with what the owner's scene wires into it (null for
    // nothing). Behaviours with nothing to wire ignore it.
    virtual void Wire(Animator& /*owner*/, const AnimatorBehaviourWiring* /*wiring*/) {}
};

}  // namespace engine
