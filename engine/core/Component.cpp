#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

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
    if (enabledCalled_ && e) e->DisableComponent(this);
    if (awoken_) OnDestroy();
    MarkDestroyed();
    if (gameObject_) {
        keptObject_ = std::static_pointer_cast<GameObject>(gameObject_->shared_from_this());
        auto& list = gameObject_->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                std::shared_ptr<Component> keep = *it;  // this may be the last owner
                list.erase(it);
                return;
            }
        }
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    if (!go || IsDestroyed() || !go->activeInHierarchy()) return;
    Engine& e = Engine::Current();
    if (value && !enabledCalled_)
        e.EnableComponent(this);
    else if (!value && enabledCalled_)
        e.DisableComponent(this);
}

}  // namespace engine
