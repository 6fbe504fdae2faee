/*
 * Keeps one channel per message name, and both subscribing and sending reach it through
 * ChannelFor. Payloads travel as untyped pointers, so the type check in ChannelFor is what makes
 * the cast back inside a listener's wrapper valid. Removing and counting look the name up directly
 * and leave the map unchanged.
 */
#include "engine/events/MessageBus.h"

#include <stdexcept>

#include "engine/assets/FieldCodec.h"

namespace engine {

MessageBus& MessageBus::Current() {
    return Engine::Current().Get<MessageBus>();
}

std::string MessageBus::EnumTypeName(std::type_index type) {
    return fieldio::TypeName(type);
}

MessageBus::Channel& MessageBus::ChannelFor(std::string_view name, std::type_index payload,
                                            const std::string& payloadName) {
    auto it = channels_.find(name);
    // The first use of a name fixes its type, even a broadcast nobody hears: after
    // Broadcast("Score", 3), AddListener<float>("Score", f) throws.
    if (it == channels_.end())
        it = channels_.try_emplace(std::string(name), name, payload, payloadName).first;
    else if (it->second.payload != payload)
        throw std::logic_error("The message \"" + std::string(name) + "\" carries " +
                               it->second.payloadName + ", not " + payloadName);
    return it->second;
}

MessageBus::ListenerId MessageBus::AddListener(std::string_view name,
                                               std::function<void()> listener,
                                               const Object* owner) {
    // typeid(void) marks a message without payload, so mixing it with a typed one is refused too;
    // the wrapper ignores the null pointer that Broadcast(name) sends.
    return Add(
        name, typeid(void), "no payload",
        [listener = std::move(listener)](const void*) { listener(); }, owner);
}

MessageBus::ListenerId MessageBus::Add(std::string_view name, std::type_index payload,
                                       std::string payloadName,
                                       std::function<void(const void*)> call, const Object* owner) {
    return ChannelFor(name, payload, payloadName).listeners.Add(std::move(call), owner);
}

bool MessageBus::RemoveListener(std::string_view name, ListenerId id) {
    auto it = channels_.find(name);
    // An unknown name gives false and creates no channel, so its type stays open.
    return it != channels_.end() && it->second.listeners.Remove(id);
}

void MessageBus::Broadcast(std::string_view name) {
    Send(name, typeid(void), "no payload", nullptr);
}

void MessageBus::Send(std::string_view name, std::type_index payload,
                      const std::string& payloadName, const void* value) {
    ChannelFor(name, payload, payloadName).listeners.Raise(value);
}

size_t MessageBus::ListenerCount(std::string_view name) const {
    auto it = channels_.find(name);
    return it == channels_.end() ? 0 : it->second.listeners.size();
}

}  // namespace engine
