#include "engine/events/ListenerList.h"

#include <exception>
#include <typeinfo>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::detail {
namespace {

ListenerId g_lastListenerId = 0;

// What a reader of the log needs to find the owner: the object's name and, for a component, its
// class.
std::string DescribeOwner(const Object& owner) {
    if (auto* component = dynamic_cast<const Component*>(&owner)) {
        const std::string type = fieldio::TypeName(typeid(owner));
        GameObject* go = component->gameObject();
        return go ? "\"" + go->name + "\" (" + type + ")" : type;
    }
    return "\"" + owner.name + "\"";
}

}  // namespace

ListenerId NextListenerId() {
    return ++g_lastListenerId;
}

void LogListenerFailure(std::string_view source, const Object* owner) {
    std::string text = "A " + std::string(source) + " failed";
    if (owner) text += " (owner " + DescribeOwner(*owner) + ")";
    try {
        throw;
    } catch (const std::exception& e) {
        text += ": " + fieldio::TypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        text += ": an exception of unknown type";
    }
    Log::Error(text);
}

}  // namespace engine::detail
