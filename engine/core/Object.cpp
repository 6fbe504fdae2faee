#include "engine/core/Object.h"

#include "engine/core/ActivityVersion.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
uint64_t g_activity = 0;
}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++) {}

Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(), name(other.name), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    EndLifetime();
}

void Object::EndLifetime() noexcept {
    // Kept afterwards: whoever asks later gets the cancelled token. Ending twice is harmless.
    if (lifetime_) lifetime_->OnDestroyed();
}

void Object::Destroy(Object* obj) {
    CheckMainThread("the scene (a destruction)");
    if (!obj || obj->destroyRequested_ || obj->destroyed_) return;
    obj->destroyRequested_ = true;
    std::shared_ptr<Object> keep = obj->weak_from_this().lock();
    if (!keep) {
        // Not owned by anything (a bare object on the stack in a test): finish at once.
        obj->RunDestroy();
        return;
    }
    Engine* e = Engine::TryCurrent();
    if (e)
        e->QueueDestroy(std::move(keep));
    else
        obj->RunDestroy();
}

void RefBase::ThrowMissing(bool assigned) {
    throw MissingReferenceException(
        assigned ? "The object of type has been destroyed but you are still trying to access it."
                 : "The variable has not been assigned.");
}

uint64_t ActivityVersion() {
    return g_activity;
}

void ActivityChanged() {
    ++g_activity;
}

}  // namespace engine
