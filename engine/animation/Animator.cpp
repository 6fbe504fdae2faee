/*
 * Runs one state machine per layer over a controller it shares with other animators, while clocks,
 * parameter values and behaviour copies stay its own. Public calls go through Sync first, which
 * rebuilds that private state when the controller pointer has changed. AnimationSystem then calls
 * Advance, and each layer in turn announces a pending entry, moves its clock, fires the events
 * passed, applies the clip's keys and takes at most one transition. Events and behaviours run
 * arbitrary code that may play a state, swap the controller or disable the animator, which
 * explains the copies and repeated checks along that path.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

float LengthOf(const AnimatorState& s) {
    return s.clip ? s.clip->Length() : 0;
}
bool LoopsOf(const AnimatorState& s) {
    return s.clip && s.clip->loop;
}

// An empty list that lives as long as the program, so AdvanceLayer can bind a reference to it when
// a state has no clip.
const std::vector<AnimationEvent> kNoKeys;

}  // namespace

Animator::~Animator() = default;

// Builds directly instead of leaving it to Sync, which would see no difference if the same
// controller were set again and would not restart it.
void Animator::SetController(std::shared_ptr<AnimatorController> newController) {
    controller = std::move(newController);
    Build();
}

// Compares pointers only, so editing the current controller in place does not trigger a rebuild.
// The cast lets const getters build on first use.
void Animator::Sync() const {
    if (controller != built_) const_cast<Animator*>(this)->Build();
}

// Discards all running state: positions, parameter values and earlier behaviour copies. A null
// controller leaves no layers and no parameters.
void Animator::Build() {
    // Recorded before anything else, so that a behaviour calling back into the animator while it
    // is being wired finds Sync satisfied and does not start a second build.
    built_ = controller;
    layers_.clear();
    params_.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters)
        params_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(controller->layers.size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& def = controller->layers[l];
        Layer& layer = layers_[l];
        for (const auto& s : def.states) {
            std::vector<std::shared_ptr<StateMachineBehaviour>> copies;
            for (const auto& b : s.behaviours)
                if (b) copies.push_back(b->Clone());
            layer.behaviours.push_back(std::move(copies));
        }
        // A default name that matches nothing falls back to state 0. A layer without states stays
        // at -1, which StateOf turns into null and AdvanceLayer skips.
        int start = def.states.empty() ? -1 : 0;
        for (size_t s = 0; s < def.states.size(); ++s)
            if (def.states[s].name == def.defaultState) start = static_cast<int>(s);
        if (start >= 0) Enter(static_cast<int>(l), start, 0);
    }
    WireBehaviours();
}

// Builds a table shaped like the behaviour lists, fills in the entry for each slot, then calls
// Wire on every copy, passing null where no entry names it. When two entries name the same slot
// the later one wins. The table points into behaviourWiring, so that list must not change while
// the copies are wired.
void Animator::WireBehaviours() {
    std::vector<std::vector<std::vector<const AnimatorBehaviourWiring*>>> found(layers_.size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        found[l].resize(layers_[l].behaviours.size());
        for (size_t s = 0; s < found[l].size(); ++s)
            found[l][s].assign(layers_[l].behaviours[s].size(), nullptr);
    }
    for (const AnimatorBehaviourWiring& w : behaviourWiring) {
        const AnimatorLayer* def = w.layer >= 0 && w.layer < static_cast<int>(layers_.size())
                                       ? &built_->layers[w.layer]
                                       : nullptr;
        int state = -1;
        if (def)
            for (size_t s = 0; s < def->states.size(); ++s)
                if (def->states[s].name == w.state) state = static_cast<int>(s);
        // A bad layer leaves state at -1, so this first test also keeps found from being indexed
        // with it.
        if (state < 0 || w.index < 0 || w.index >= static_cast<int>(found[w.layer][state].size())) {
            Log::Warning("Animator on " + gameObject()->name + " wires behaviour " +
                         std::to_string(w.index) + " of state '" + w.state + "' on layer " +
                         std::to_string(w.layer) + ", which its controller lacks");
            continue;
        }
        found[w.layer][state][w.index] = &w;
    }
    for (size_t l = 0; l < layers_.size(); ++l)
        for (size_t s = 0; s < found[l].size(); ++s)
            for (size_t b = 0; b < found[l][s].size(); ++b)
                if (layers_[l].behaviours[s][b])
                    layers_[l].behaviours[s][b]->Wire(*this, found[l][s][b]);
}

// Does no range check: callers pass a layer that exists. The result points into the shared
// controller.
const AnimatorState* Animator::StateOf(int layer) const {
    const Layer& l = layers_[layer];
    return l.state < 0 ? nullptr : &built_->layers[layer].states[l.state];
}

// Makes the state current without telling its behaviours; enterPending leaves that to NotifyEnter.
// Restarting the clock also ends a clock step in progress, so an event that plays a state stops
// the remaining keys of the old one.
void Animator::Enter(int layer, int state, float normalizedTime) {
    Layer& l = layers_[layer];
    l.state = state;
    float len = LengthOf(built_->layers[layer].states[state]);
    // Clamps to 0..1, with NaN becoming 0. On a 2 second clip 0.5 starts at 1 second, and 1.5
    // starts at the end.
    float t = normalizedTime > 0 ? std::fmin(normalizedTime, 1.0f) : 0.0f;
    l.clock.Restart(t * len);
    l.enterPending = true;
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    Sync();
    if (!built_ || layer < 0 || layer >= layerCount()) return false;
    return built_->layers[layer].FindState(stateName) != nullptr;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Sync();
    if (!built_) {
        Log::Warning("Animator has no controller to play " + stateName);
        return;
    }
    // A negative layer searches them all, otherwise the range covers just the one. Layer 7 of 2
    // gives from 7 to 2, an empty range that ends in the warning below.
    int from = layer < 0 ? 0 : layer;
    int to = layer < 0 ? layerCount() : std::min(layer + 1, layerCount());
    for (int l = from; l < to; ++l) {
        const auto& states = built_->layers[l].states;
        for (size_t s = 0; s < states.size(); ++s)
            if (states[s].name == stateName) {
                Enter(l, static_cast<int>(s), normalizedTime);
                return;
            }
    }
    Log::Warning("Animator state could not be found: " + stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    Sync();
    if (layer < 0 || layer >= layerCount()) throw std::out_of_range("Animator layer out of range");
    AnimatorStateInfo info;
    const AnimatorState* s = StateOf(layer);
    if (!s) return info;
    const Layer& l = layers_[layer];
    info.shortName = s->name;
    info.fullPath = built_->layers[layer].name + "." + s->name;
    info.length = LengthOf(*s);
    info.loop = LoopsOf(*s);
    // Tested first because a finished clock has counted its pass and also stands at the full
    // length, which the sum below would turn into 2. For a looping 2 second clip, two passes and
    // 0.5 seconds give 2.25.
    if (l.clock.done())
        info.normalizedTime = 1;
    else if (info.length > 0)
        info.normalizedTime =
            static_cast<float>(l.clock.completedPasses()) + l.clock.time() / info.length;
    return info;
}

// ---- parameters ----

Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type,
                                     const char* what) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name, type, what));
}

// The first parameter of that name decides, even if its type is wrong. The pointer leads into
// params_ and is good only until the next Build.
const Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type,
                                           const char* what) const {
    Sync();
    for (const auto& p : params_) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        Log::Warning(std::string(what) + ": parameter '" + name + "' is a " + TypeName(p.type) +
                     ", not a " + TypeName(type));
        return nullptr;
    }
    Log::Warning(std::string(what) + ": parameter '" + name + "' does not exist");
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}

// ---- advancing ----

void Animator::OnEnable() {
    // The callback reads the time and updateMode on every call, so a changed mode applies from the
    // next step. OnDisable uses the same slot_ to remove the registration.
    AnimationSystem::Current().Add(
        this,
        [](Component* c) {
            auto* a = static_cast<Animator*>(c);
            const TimeState& t = Engine::Current().time();
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime
                                                                         : t.deltaTime);
        },
        AnimationSystem::kAnimators, slot_);
}

void Animator::OnDisable() {
    AnimationSystem::Remove(AnimationSystem::kAnimators, slot_);
}

void Animator::Advance(float deltaTime) {
    Sync();
    // A negative speed gives a negative step, which the clock counts as 0: the position holds
    // still, but transitions are still checked.
    float dt = deltaTime * speed;
    for (int l = 0; l < layerCount(); ++l) {
        if (!isActiveAndEnabled()) return;  // an event or behaviour switched the animator off
        AdvanceLayer(l, dt);
    }
}

void Animator::NotifyEnter(int layer) {
    Layer& l = layers_[layer];
    // Cleared before the behaviours run, so that a Play made by one of them sets it again and that
    // entry is announced later.
    l.enterPending = false;
    int state = l.state;
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
    // Copies: a behaviour may set another controller.
    auto list = l.behaviours[state];
    for (auto& b : list) b->OnStateEnter(*this, info, layer);
}

void Animator::AdvanceLayer(int layer, float dt) {
    if (layers_[layer].enterPending) {
        // Holding the old controller keeps its address from being reused, so the comparison below
        // is reliable. Both pointers are compared because assigning the field directly changes
        // controller but not yet built_.
        std::shared_ptr<AnimatorController> keep = built_;
        NotifyEnter(layer);
        if (built_ != keep || controller != keep || !isActiveAndEnabled()) return;
    }
    Layer& l = layers_[layer];
    const AnimatorState* s = StateOf(layer);
    if (!s) return;
    std::shared_ptr<AnimationClip> clip = s->clip;  // held while its events run
    const std::vector<AnimationEvent>& keys = clip ? clip->events : kNoKeys;
    bool stopped = false;
    // Fires keys after the old position up to the new one. On a looping 1 second clip at 0.9, a
    // step of 0.3 fires those up to 1, then those from 0 to 0.2. A state without a clip finishes
    // on its first step.
    l.clock.Advance(
        dt, LengthOf(*s), LoopsOf(*s), keys,
        [&](size_t i) {
            AnimationEvent e = keys[i];  // a receiver may change the clip's list
            Fire(e);
            if (!isActiveAndEnabled()) {
                stopped = true;
                l.clock.Interrupt();
            }
        },
        [] {});
    if (stopped) return;
    if (clip && !clip->keys.empty()) clip->ApplyKeys(l.clock.time(), *gameObject());
    // Keys are applied above, before a transition can reset the clock to 0. The new state is
    // announced at once but first advances in the next step.
    if (TakeTransition(layer)) NotifyEnter(layer);
}

// A condition on an unknown parameter fails in every mode, IfNot and NotEqual included. Ints are
// compared as floats, so 3 is greater than a threshold of 2.5.
bool Animator::Holds(const AnimatorCondition& c) const {
    for (const auto& p : params_) {
        if (p.name != c.parameter) continue;
        float v = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        switch (c.mode) {
            case AnimatorConditionMode::If:
                return p.b;
            case AnimatorConditionMode::IfNot:
                return !p.b;
            case AnimatorConditionMode::Greater:
                return v > c.threshold;
            case AnimatorConditionMode::Less:
                return v < c.threshold;
            case AnimatorConditionMode::Equals:
                return v == c.threshold;
            case AnimatorConditionMode::NotEqual:
                return v != c.threshold;
        }
    }
    return false;
}

bool Animator::TakeTransition(int layer) {
    const AnimatorLayer& def = built_->layers[layer];
    const AnimatorState* current = StateOf(layer);
    float normalized = GetCurrentAnimatorStateInfo(layer).normalizedTime;
    for (const auto& t : def.transitions) {
        // An empty source also matches the target itself, so such a transition can restart the
        // current state.
        if (!t.from.empty() && t.from != current->name) continue;
        // Passes completed count too: on a looping clip an exit time of 0.75, once reached, stays
        // reached until a state is entered again.
        if ((t.hasExitTime || t.conditions.empty()) && normalized < t.exitTime) continue;
        bool all = true;
        for (const auto& c : t.conditions) all = all && Holds(c);
        if (!all) continue;
        int target = -1;
        for (size_t s = 0; s < def.states.size(); ++s)
            if (def.states[s].name == t.to) target = static_cast<int>(s);
        if (target < 0) {
            Log::Warning("Animator transition to a missing state: " + t.to);
            continue;
        }
        // Triggers are used up only once the target is known to exist. Parameters are shared
        // between layers, so later layers no longer see them set.
        for (const auto& c : t.conditions)
            for (auto& p : params_)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.b = false;
        Enter(layer, target, 0);
        return true;
    }
    return false;
}

// The method's declared argument picks which event field is passed; a bool method gets true for
// any non-zero intParameter. False means the component has no such method.
bool Animator::Deliver(Component& target, const AnimationEvent& e) {
    const TypeInfo* type = TypeRegistry::Instance().FindFor(target);
    const MethodInfo* m = type ? type->FindMethod(e.functionName) : nullptr;
    if (!m) return false;
    MethodArg arg;
    switch (m->arg) {
        case ArgKind::None:
            break;
        case ArgKind::Bool:
            arg = e.intParameter != 0;
            break;
        case ArgKind::Int:
            arg = e.intParameter;
            break;
        case ArgKind::Float:
            arg = e.floatParameter;
            break;
        case ArgKind::String:
            arg = e.stringParameter;
            break;
    }
    m->invoke(static_cast<Object*>(&target), arg);
    return true;
}

void Animator::Fire(const AnimationEvent& e) {
    // Copy: a receiver may add or remove components.
    const ComponentList& all = gameObject()->components();
    // Shared pointers keep each component alive through the loop, hence the check for ones
    // destroyed by an earlier receiver. Disabled components are called as well.
    std::vector<std::shared_ptr<Component>> comps(all.begin(), all.end());
    bool received = false;
    for (auto& c : comps) {
        if (c->IsDestroyed()) continue;
        try {
            received |= Deliver(*c, e);
        } catch (...) {
            // A receiver's failure is its own: logged, and the other receivers still hear it.
            received = true;
            detail::LogCallbackFailure(*c, ("Animation event '" + e.functionName + "'").c_str());
        }
    }
    if (!received)
        Log::Warning("Animation event '" + e.functionName + "' on " + gameObject()->name +
                     " has no receiver");
}

}  // namespace engine
