#include "engine/events/MessageBus.h"

#include <algorithm>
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
    if (it == channels_.end())
        it = channels_
                 .emplace(std::string(name),
                          Channel{payload, payloadName, std::make_shared<const List>()})
                 .first;
    else if (it->second.payload != payload)
        throw std::logic_error("The message \"" + std::string(name) + "\" carries " +
                               it->second.payloadName + ", not " + payloadName);
    return it->second;
}

MessageBus::ListenerId MessageBus::AddListener(std::string_view name,
                                               std::function<void()> listener,
                                               const Object* owner) {
    return Add(
        name, typeid(void), "no payload",
        [listener = std::move(listener)](const void*) { listener(); }, owner);
}

MessageBus::ListenerId MessageBus::Add(std::string_view name, std::type_index payload,
                                       std::string payloadName,
                                       std::function<void(const void*)> call, const Object* owner) {
    Channel& ch = ChannelFor(name, payload, payloadName);
    // Copy on write: a broadcast in progress keeps walking the list it started with.
    auto list = std::make_shared<List>(*ch.listeners);
    // Listeners of destroyed owners go on every change, so a long-lived name does not collect them.
    std::erase_if(*list, [](const Listener& l) { return l.owned && !l.owner.alive(); });
    ListenerId id = nextId_++;
    list->push_back(Listener{id, std::move(call), RefBase(owner), owner != nullptr,
                             std::make_shared<bool>(false)});
    ch.listeners = std::move(list);
    return id;
}

bool MessageBus::RemoveListener(std::string_view name, ListenerId id) {
    auto it = channels_.find(name);
    if (it == channels_.end()) return false;
    Channel& ch = it->second;
    auto found = std::find_if(ch.listeners->begin(), ch.listeners->end(),
                              [&](const Listener& l) { return l.id == id; });
    if (found == ch.listeners->end()) return false;
    // A broadcast walking an older copy of the list must not call it after this point.
    *found->removed = true;
    auto list = std::make_shared<List>(*ch.listeners);
    list->erase(list->begin() + (found - ch.listeners->begin()));
    ch.listeners = std::move(list);
    return true;
}

void MessageBus::Broadcast(std::string_view name) {
    Send(name, typeid(void), "no payload", nullptr);
}

void MessageBus::Send(std::string_view name, std::type_index payload,
                      const std::string& payloadName, const void* value) {
    Channel& ch = ChannelFor(name, payload, payloadName);
    std::shared_ptr<const List> snapshot = ch.listeners;
    for (const Listener& l : *snapshot) {
        if (*l.removed || (l.owned && !l.owner.alive())) continue;
        l.call(value);
    }
}

size_t MessageBus::ListenerCount(std::string_view name) const {
    auto it = channels_.find(name);
    if (it == channels_.end()) return 0;
    return std::count_if(it->second.listeners->begin(), it->second.listeners->end(),
                         [](const Listener& l) { return !l.owned || l.owner.alive(); });
}

}  // namespace engine
