#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/ComponentPool.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class CloneMap;
class CancellationToken;
class Engine;

// What the engine knows of a component's class, found when the component is added: which
// per-frame callbacks it has, and how to copy it.
struct ComponentTraits {
    // Direct calls of the class's own Update and LateUpdate, or null when it has none: the frame
    // calls through these without touching the component's vtable.
    void (*update)(Component*) = nullptr;
    void (*lateUpdate)(Component*) = nullptr;
    void (*fixedUpdate)(Component*) = nullptr;
    std::shared_ptr<Component> (*clone)(const Component&) = nullptr;
    const char* typeName = "";
    // A small number of the class's own, so a look-up by type can remember per class whether it
    // matches (GameObject::As).
    int typeIndex = -1;
};

class Component : public Object {
public:
    // Leaves the queue of Starts still to run, if it is in it.
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool HasGameObject() const { return gameObject_ != nullptr; }

    // Lifetime callbacks. Awake runs on the first activation in the hierarchy; OnEnable and
    // OnDisable on every change of effective activity; Start before the first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Each fixed step of scaled time (Engine::kFixedDeltaTime), before Update.
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Lower runs earlier, in every callback and per-frame list; equal values keep their order.
    virtual int ExecutionOrder() const { return 0; }

    // Components whose class declares references to other objects remap them after a clone.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // Behaviour overrides these; a plain component is always enabled.
    virtual bool isEnabledSelf() const { return true; }
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    const ComponentTraits& traits() const { return *traits_; }

    // A token cancelled when this component is destroyed, for code that passes one on explicitly
    // (flows of this component need none: what they wait on ends with it anyway). Made on first
    // use, so components that never ask pay nothing; already cancelled once destroyed. Defined
    // with the task layer (engine/async/ObjectLifetime.cpp), whose type it returns.
    CancellationToken destroyCancellationToken() const;

protected:
    void RunDestroy() override;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    // Engine bookkeeping: a copy starts outside every object and every list, never woken.
    Fresh<GameObject*> gameObject_;
    // Set once the component is destroyed: a component still held (a suspended coroutine of it)
    // keeps its object's memory, so gameObject() and transform() stay safe to read.
    Fresh<std::shared_ptr<GameObject>> keptObject_;
    Fresh<const ComponentTraits*> traits_;
    Fresh<bool> awoken_;
    Fresh<bool> enabledCalled_;  // OnEnable ran and OnDisable has not yet
    Fresh<bool> started_;
    // Where the component waits for its Start: the engine and the place in its queue.
    Fresh<Engine*> startEngine_;
    Fresh<int, -1> startSlot_;
    Fresh<int, -1> updateSlot_;
    Fresh<int, -1> lateUpdateSlot_;
    Fresh<int, -1> fixedUpdateSlot_;
};

// A component that can be switched on and off.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isEnabledSelf() const override { return enabled_; }

private:
    bool enabled_ = true;
};

template <class T>
const ComponentTraits& TraitsOf();

namespace detail {

int NewComponentTypeIndex();

// Logs the failure being handled as one of the component's callbacks failing ("Update"), with
// the failure's type and message, the object's name and the component's type.
void LogCallbackFailure(const Component& component, const char* callback) noexcept;

// Runs one of the component's callbacks, with the component as the running owner (flows it
// starts are its own). A failure is logged and the caller goes on, so one broken component does
// not stop the frame.
template <class F>
void RunCallback(const Component& component, const char* callback, F&& call) noexcept {
    RunningOwnerScope owner(&component);
    try {
        call();
    } catch (...) {
        LogCallbackFailure(component, callback);
    }
}

template <class T>
std::shared_ptr<Component> CloneComponent(const Component& src) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::allocate_shared<T>(ComponentAllocator<T>(), static_cast<const T&>(src));
    } else {
        throw std::logic_error(std::string("component cannot be copied: ") + typeid(T).name());
    }
}
}  // namespace detail

// The per-frame callbacks a class has are found from its own declarations: a class that does not
// declare Update (nor does any base between it and Component) is never put in the Update list.
// Update, LateUpdate and FixedUpdate must be public for this to see them.
template <class T>
const ComponentTraits& TraitsOf() {
    static const ComponentTraits traits = [] {
        ComponentTraits t;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            t.update = [](Component* c) { static_cast<T*>(c)->T::Update(); };
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            t.lateUpdate = [](Component* c) { static_cast<T*>(c)->T::LateUpdate(); };
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            t.fixedUpdate = [](Component* c) { static_cast<T*>(c)->T::FixedUpdate(); };
        t.clone = &detail::CloneComponent<T>;
        t.typeName = typeid(T).name();
        t.typeIndex = detail::NewComponentTypeIndex();
        return t;
    }();
    return traits;
}

}  // namespace engine
