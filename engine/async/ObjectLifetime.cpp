#include "engine/async/ObjectLifetime.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {

namespace {

std::string NameOf(const Object& owner) {
    // A component goes by its object's name. (Not while being freed: the cast then fails.)
    if (auto* c = dynamic_cast<const Component*>(&owner); c && c->gameObject())
        return c->gameObject()->name;
    return owner.name;
}

class DestroyTokenSource final : public ObjectLifetime {
public:
    explicit DestroyTokenSource(const Object& owner) : owner_(owner) {}

    CancellationToken Token() const { return source_.Token(); }

    void OnDestroyed() noexcept override {
        // The callbacks end the object's flows; one that fails does not stop the others, nor
        // the destruction.
        try {
            source_.Cancel();
        } catch (const std::exception& e) {
            Log::Error("A cancellation at the destruction of '" + NameOf(owner_) +
                       "' failed: " + e.what());
        } catch (...) {
            Log::Error("A cancellation at the destruction of '" + NameOf(owner_) + "' failed");
        }
    }

private:
    const Object& owner_;
    CancellationTokenSource source_;
};

}  // namespace

struct LifetimeAccess {
    static CancellationToken TokenOf(const Object& owner) {
        if (!owner.lifetime_) {
            owner.lifetime_ = std::make_unique<DestroyTokenSource>(owner);
            if (owner.IsDestroyed()) owner.lifetime_->OnDestroyed();
        }
        return static_cast<const DestroyTokenSource&>(*owner.lifetime_).Token();
    }
};

CancellationToken DestroyTokenOf(const Object& owner) {
    return LifetimeAccess::TokenOf(owner);
}

}  // namespace detail

CancellationToken Component::destroyCancellationToken() const {
    return detail::DestroyTokenOf(*this);
}

}  // namespace engine
