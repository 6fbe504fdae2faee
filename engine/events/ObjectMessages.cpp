/*
 * Calls reflected methods by name along two paths. SendMessageToObject posts Deliver to the
 * engine, so object and methods are looked up only when the post runs. InvokeLater looks its
 * method up at once, then leaves a coroutine to wait and make the call.
 */
#include "engine/events/ObjectMessages.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

const MethodInfo* FindMethod(const Component& c, const std::string& method) {
    const TypeInfo* type = TypeRegistry::Instance().FindFor(c);
    return type ? type->FindMethod(method) : nullptr;
}

void Deliver(const std::string& objectName, const std::string& method,
             const std::optional<std::string>& text) {
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
        Log::Warning("A message " + method + " to " + objectName + " found no such object");
        return;
    }
    bool heard = false;
    for (const auto& c : target->components()) {
        const MethodInfo* m = FindMethod(*c, method);
        if (!m) continue;
        // A method taking a text gets an empty string when none was sent, and one without argument
        // drops the text. Other kinds are skipped without counting as heard, so they can still end
        // in the warning below.
        if (m->arg == ArgKind::String)
            m->invoke(static_cast<Object*>(c.get()), MethodArg(text.value_or(std::string())));
        else if (m->arg == ArgKind::None)
            m->invoke(static_cast<Object*>(c.get()), MethodArg());
        else
            continue;
        heard = true;
    }
    if (!heard)
        Log::Warning("A message " + method + " to " + objectName + " found no method of that name");
}

// The Ref is taken by value because it must live in the coroutine across the wait; it is checked
// again before the call, since the component may be gone by then.
Task<void> CallAfter(Ref<Component> target, const MethodInfo* m, float seconds) {
    co_await Delay(seconds, target->destroyCancellationToken());
    if (Component* c = target.get_or_null()) m->invoke(static_cast<Object*>(c), MethodArg());
}

}  // namespace

void SendMessageToObject(const std::string& objectName, const std::string& method,
                         std::optional<std::string> text) {
    // The strings are captured by copy, since the caller's may be gone when the post runs.
    Engine::Current().Post([objectName, method, text] { Deliver(objectName, method, text); });
}

void InvokeLater(Component& target, const std::string& method, float seconds) {
    const MethodInfo* m = FindMethod(target, method);
    // CallAfter passes an empty argument, so a method that needs one is refused here.
    if (!m || m->arg != ArgKind::None) {
        Log::Warning("InvokeLater: " + method + " is no bindable method without argument");
        return;
    }
    CallAfter(Ref<Component>(&target), m, seconds).Forget();
}

}  // namespace engine
