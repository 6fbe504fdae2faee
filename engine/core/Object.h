#pragma once
// Base of everything that lives in a scene: game objects and their components.

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code uses an object that has been destroyed, or a reference that was never set.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object;

namespace detail {

// What the task layer hangs on an object the first time one of its flows waits, or its
// destruction token is asked for (engine/async/ObjectLifetime.h). Told when the object is
// destroyed (again, harmlessly, when it is freed); an object nobody waited on never has one.
class ObjectLifetime {
public:
    virtual ~ObjectLifetime() = default;
    virtual void OnDestroyed() noexcept = 0;
};

struct LifetimeAccess;

// The object whose code is running: the component whose callback the engine is calling, or the
// object that owns the flow whose body is running (engine/async/Task.h). Flows and waits started
// meanwhile belong to it.
inline constinit thread_local const Object* t_runningOwner = nullptr;

// Makes `owner` the running owner for its scope.
class RunningOwnerScope {
public:
    explicit RunningOwnerScope(const Object* owner) noexcept : outer_(t_runningOwner) {
        t_runningOwner = owner;
    }
    ~RunningOwnerScope() { t_runningOwner = outer_; }
    RunningOwnerScope(const RunningOwnerScope&) = delete;
    RunningOwnerScope& operator=(const RunningOwnerScope&) = delete;

private:
    const Object* outer_;
};

}  // namespace detail

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    // A copy is a new object: it gets its own id and is not destroyed, whatever the source.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    // An object freed without having been destroyed (a clone never placed in a scene) ends its
    // lifetime here.
    virtual ~Object();

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    // True once the deferred destruction has run.
    bool IsDestroyed() const { return destroyed_; }
    // True from the Destroy call on.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Deferred to the end of the frame; idempotent. A game object takes its children and
    // components with it.
    static void Destroy(Object* obj);
    static void Destroy(const std::shared_ptr<Object>& obj) { Destroy(obj.get()); }

protected:
    friend class Engine;
    friend class GameObject;
    virtual void RunDestroy() = 0;  // called by the engine at the destruction stage
    void MarkDestroyed() { destroyed_ = true; }
    // Cancels what the object's flows wait on. Called once the destruction is complete, so the
    // flows that end here see the object already destroyed and detached.
    void EndLifetime() noexcept;

private:
    friend struct detail::LifetimeAccess;
    mutable std::unique_ptr<detail::ObjectLifetime> lifetime_;
    int instanceId_;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
};

}  // namespace engine
