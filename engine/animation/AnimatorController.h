#pragma once
// The state machine an animator runs, shared by every animator that uses it: layers of named
// states, each playing a clip, the parameters that steer it and the transitions between states.
// Transitions are immediate (no blending). A data asset: files give the fields below.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM_NAMES(AnimatorParameterType, Float, Int, Bool, Trigger)

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    KW_STRUCT(AnimatorParameter, name, type, defaultFloat, defaultInt, defaultBool)
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_ENUM_NAMES(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

// If and IfNot test a bool or a trigger; the others compare a float or an int with threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    KW_STRUCT(AnimatorCondition, mode, parameter, threshold)
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition also waits until the state's normalised time reaches it.
    // A transition without conditions always waits for its exit time.
    bool hasExitTime = false;
    float exitTime = 1;
    KW_STRUCT(AnimatorTransition, from, to, conditions, hasExitTime, exitTime)
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: a state of length 0
    // Told when the state is entered; every animator works on its own copies.
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    KW_STRUCT(AnimatorState, name, clip, behaviours)
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    // Checked in list order once the layer has advanced; the first that holds is taken.
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(const std::string& stateName) const;
    KW_STRUCT(AnimatorLayer, name, states, defaultState, transitions)
};

class AnimatorController final : public DataAsset {
public:
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorParameter> parameters;

    static std::shared_ptr<AnimatorController> Create(const std::string& name);

    // Every clip of the controller once, in the order of the layers and their states.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
    const AnimatorParameter* FindParameter(const std::string& parameterName) const;

    KW_REFLECT(AnimatorController, DataAsset, layers, parameters)
};

}  // namespace engine
