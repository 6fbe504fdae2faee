/*
 * Carries out the steps of a component's life that involve its game object and the engine:
 * switching, destruction and the report of a failed callback. Flags for callbacks already run
 * decide what has to be undone, so OnDisable and OnDestroy answer an earlier OnEnable and Awake.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/ActivityVersion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReadableTypeName.h"

namespace engine {

Component::~Component() {
    if (startSlot_ >= 0 && startEngine_) startEngine_->ForgetStart(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ && !IsDestroyed() && gameObject_->activeInHierarchy() && isEnabledSelf();
}

void Component::RunDestroy() {
    if (IsDestroyed()) return;
    if (gameObject_ && gameObject_->transform() == this) {
        Log::Error("Destroying the transform of a game object is not allowed; destroy the object.");
        return;
    }
    Engine* e = Engine::TryCurrent();
    // Disabling comes before OnDestroy, and both before the destroyed mark, so the callbacks still
    // find the component attached to its object.
    if (enabledCalled_ && e) e->DisableComponent(this);
    if (awoken_) detail::RunCallback(*this, "OnDestroy", [this] { OnDestroy(); });
    MarkDestroyed();
    ActivityChanged();
    std::shared_ptr<Component> keep;  // the object's list may hold the last owner
    if (gameObject_) {
        // Taken before the list entry goes. The object and the component own each other only until
        // the erase below.
        keptObject_ = std::static_pointer_cast<GameObject>(gameObject_->shared_from_this());
        auto& list = gameObject_->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                keep = *it;
                list.erase(it);
                break;
            }
        }
    }
    EndLifetime();
    // Handed over last, because dropping the final owner earlier would free this component inside
    // its own method.
    GameObject::ReleaseAfterActivation(std::move(keep));
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    ActivityChanged();
    GameObject* go = gameObject();
    // On an inactive object only the flag and the activity count change; no callback runs.
    if (!go || IsDestroyed() || !go->activeInHierarchy()) return;
    Engine& e = Engine::Current();
    if (value && !enabledCalled_)
        e.EnableComponent(this);
    else if (!value && enabledCalled_)
        e.DisableComponent(this);
}

namespace detail {

int NewComponentTypeIndex() {
    static int next = 0;
    return next++;
}

void LogCallbackFailure(const Component& component, const char* callback) noexcept {
    try {
        std::string failure;
        try {
            // Rethrows the exception being handled to learn its type, so this must be called from
            // within a catch block, as RunCallback does.
            throw;
        } catch (const std::exception& e) {
            failure = ReadableTypeName(typeid(e)) + ": " + e.what();
        } catch (...) {
            // Names the type of a thrown value that is not a std::exception, such as an int.
            const std::type_info* type = abi::__cxa_current_exception_type();
            failure = type ? ReadableTypeName(*type) : std::string("an unknown failure");
        }
        const GameObject* go = component.gameObject();
        Log::Error(std::string(callback) + " of " + ReadableTypeName(typeid(component)) + " on '" +
                   (go ? go->name : component.name) + "' failed: " + failure);
    } catch (...) {
        // Out of memory while writing the line: nothing better to do than go on.
    }
}

}  // namespace detail

}  // namespace engine
