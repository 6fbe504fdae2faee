#pragma once
// The global bus of named messages. Each name carries one fixed payload type: none, int, float,
// std::string or an enum. A broadcast calls every listener of the name at once; with no listener
// it does nothing. Each name's listeners are an engine listener list
// (engine/events/ListenerList.h): subscription order, additions during a broadcast wait for the
// next one, a listener removed during a broadcast is not called after its removal, a listener
// given an owner is dropped once the owner is destroyed, and a listener that throws is logged
// while the others are still called (the sender never sees it). One bus per engine:
// subscriptions survive scene loads.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/events/ListenerList.h"

namespace engine {

namespace detail {
// What a payload argument is carried as: texts of any spelling as std::string.
template <class P>
struct PayloadOf {
    using type = P;
};
template <>
struct PayloadOf<const char*> {
    using type = std::string;
};
template <>
struct PayloadOf<char*> {
    using type = std::string;
};
template <>
struct PayloadOf<std::string_view> {
    using type = std::string;
};
template <class P>
using PayloadType = typename PayloadOf<std::decay_t<P>>::type;

template <class P>
constexpr bool kAllowedPayload = std::is_same_v<P, int> || std::is_same_v<P, float> ||
                                 std::is_same_v<P, std::string> || std::is_enum_v<P>;
}  // namespace detail

class MessageBus : public EngineService {
public:
    using ListenerId = engine::ListenerId;

    explicit MessageBus(Engine&) {}
    MessageBus() = default;

    // The bus of the current engine.
    static MessageBus& Current();

    // Subscribes a listener of a message without payload. Throws std::logic_error when the name
    // carries a payload.
    ListenerId AddListener(std::string_view name, std::function<void()> listener,
                           const Object* owner = nullptr);
    // Subscribes a listener of a message with payload P: bus.AddListener<int>("PlayLevel", f).
    template <class P>
    ListenerId AddListener(std::string_view name, std::function<void(P)> listener,
                           const Object* owner = nullptr) {
        using T = detail::PayloadType<P>;
        static_assert(detail::kAllowedPayload<T>, "a payload is an int, float, string or enum");
        return Add(
            name, typeid(T), PayloadName<T>(),
            [listener = std::move(listener)](const void* p) {
                listener(*static_cast<const T*>(p));
            },
            owner);
    }

    // Removes one listener; false when it is not subscribed to that name.
    bool RemoveListener(std::string_view name, ListenerId id);

    void Broadcast(std::string_view name);
    template <class P>
    void Broadcast(std::string_view name, P&& payload) {
        using T = detail::PayloadType<P>;
        static_assert(detail::kAllowedPayload<T>,
                      "a payload is an int, float, string or enum (write 0.5f for a float)");
        if constexpr (std::is_same_v<T, std::remove_cvref_t<P>>) {
            Send(name, typeid(T), PayloadName<T>(), &payload);
        } else {
            T value(payload);
            Send(name, typeid(T), PayloadName<T>(), &value);
        }
    }

    // Listeners subscribed to the name (for tests and diagnostics).
    size_t ListenerCount(std::string_view name) const;

private:
    struct Channel {
        Channel(std::string_view name, std::type_index p, std::string pName)
            : payload(p),
              payloadName(std::move(pName)),
              listeners("listener of message \"" + std::string(name) + "\"") {}
        std::type_index payload;
        std::string payloadName;
        ListenerList<const void*> listeners;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    template <class T>
    static std::string PayloadName() {
        if constexpr (std::is_same_v<T, int>)
            return "int";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else if constexpr (std::is_same_v<T, std::string>)
            return "string";
        else
            return EnumTypeName(typeid(T));
    }
    static std::string EnumTypeName(std::type_index type);

    ListenerId Add(std::string_view name, std::type_index payload, std::string payloadName,
                   std::function<void(const void*)> call, const Object* owner);
    void Send(std::string_view name, std::type_index payload, const std::string& payloadName,
              const void* value);
    Channel& ChannelFor(std::string_view name, std::type_index payload,
                        const std::string& payloadName);

    // Nodes of the map stay put, so a broadcast keeps its channel while listeners add names.
    std::unordered_map<std::string, Channel, NameHash, std::equal_to<>> channels_;
};

}  // namespace engine
