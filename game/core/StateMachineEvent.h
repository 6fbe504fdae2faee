#pragma once
// A behaviour on an animator state that answers its entry: `delay` seconds of scaled game time
// after the state named `animationName` is entered, `onStateEntered` is invoked. Each entry waits
// on its own, and the answer always comes at a later frame's update, never inside the animator's
// callback. An animator destroyed meanwhile gets no answer. The level file wires `animator` and
// the listeners through its animator's behaviour wiring (a controller file cannot name the
// level's objects).

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"

class StateMachineEvent : public engine::StateMachineBehaviour {
public:
    engine::Ref<engine::Animator> animator;
    std::string animationName;
    float delay = 0;
    engine::WiredEvent<> onStateEntered;

    std::vector<std::string> AnimationNames() const;
    // The length of the controller's clip named `animationName`; 0 without an animator or such
    // a clip.
    float GetAnimationDuration() const;

    void OnStateEnter(engine::Animator& entered, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    std::shared_ptr<engine::StateMachineBehaviour> Clone() const override;
    void Wire(engine::Animator& owner, const engine::AnimatorBehaviourWiring* wiring) override;

    KW_REFLECT(StateMachineEvent, engine::StateMachineBehaviour, animator, animationName, delay,
               onStateEntered)
};
