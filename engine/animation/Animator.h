#pragma once
// Plays an animator controller: one current state per layer, advanced at the animation stage of
// every frame while the animator is active and enabled. Events keyed on the clips call bindable
// methods of the components of the animator's object; behaviours on a state hear when it is
// entered.
//
// Names the controller lacks (states, parameters) and parameters of another type are logged as
// warnings and change nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorBehaviourWiring.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/ClipClock.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,        // scaled frame time: stands still while the time scale is 0
    UnscaledTime,  // real frame time
};
ENGINE_ENUM_NAMES(AnimatorUpdateMode, Normal, UnscaledTime)

class Animator : public Behaviour {
public:
    ~Animator() override;

    // A new controller (set here or through SetController) takes effect at the animator's next
    // use: every layer goes to its default state (entered at the next animation stage),
    // parameters take their defaults, and the behaviours are copied for this animator.
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Handed to the matching copies of the controller's behaviours; an entry naming a layer,
    // state or behaviour the controller lacks is warned of and skipped.
    std::vector<AnimatorBehaviourWiring> behaviourWiring;

    // Sets the controller and starts it at once, even when it is the one already set.
    void SetController(std::shared_ptr<AnimatorController> newController);

    // Plays the state from `normalizedTime` (0..1 of its length). Layer -1 takes the first layer
    // that has a state of that name. The state is current at once; its behaviours hear of it at
    // the next animation stage, where it also starts advancing.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, const std::string& stateName) const;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // Stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    int layerCount() const {
        Sync();
        return static_cast<int>(layers_.size());
    }
    // Throws std::out_of_range for a layer the controller does not have.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // This animator's copies of the behaviours of its controller's states.
    template <class T>
    std::vector<T*> GetBehaviours() const;
    template <class T>
    T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

    // One step of `deltaTime` seconds (before speed). The animation stage calls it with the
    // frame time of the update mode.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(Animator, Behaviour, controller, speed, updateMode, behaviourWiring, SetTrigger,
               ResetTrigger)

private:
    friend class AnimationSystem;
    struct Layer {
        int state = -1;  // index into the controller layer's states
        ClipClock clock;
        bool enterPending = false;
        std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours;  // per state
    };
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void Sync() const;  // builds the layers for `controller` when it changed
    void Build();
    void WireBehaviours();
    const AnimatorState* StateOf(int layer) const;
    void Enter(int layer, int state, float normalizedTime);
    void NotifyEnter(int layer);
    void AdvanceLayer(int layer, float dt);
    bool TakeTransition(int layer);
    bool Holds(const AnimatorCondition& c) const;
    void Fire(const AnimationEvent& e);
    static bool Deliver(Component& target, const AnimationEvent& e);
    Param* FindParam(const std::string& name, AnimatorParameterType type, const char* what);
    const Param* FindParam(const std::string& name, AnimatorParameterType type,
                           const char* what) const;

    // A copy runs the same controller from its default states: it builds its own layers.
    Fresh<std::shared_ptr<AnimatorController>> built_;  // the controller the layers were made for
    Fresh<std::vector<Layer>> layers_;
    Fresh<std::vector<Param>> params_;
    Fresh<int, -1> slot_;
};

template <class T>
std::vector<T*> Animator::GetBehaviours() const {
    Sync();
    std::vector<T*> out;
    for (const auto& layer : layers_)
        for (const auto& list : layer.behaviours)
            for (const auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
}

}  // namespace engine
