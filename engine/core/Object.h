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

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    // A copy is a new object: it gets its own id and is not destroyed, whatever the source.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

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

private:
    int instanceId_;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
};

}  // namespace engine
