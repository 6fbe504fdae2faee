#pragma once
// The global bus of named messages. Each name carries one fixed payload type: none, int, float,
// std::string or an enum. A broadcast calls every listener of the name at once, in the order they
// subscribed; with no listener it does nothing. Listeners added during a broadcast are first
// called by the next one; a listener removed during a broadcast is not called after its removal.
// A listener's exception reaches the sender and the later listeners are not called. A listener
// given an owner is dropped once the owner is destroyed, so the bus never calls into a destroyed
// object. One bus per engine: subscriptions survive scene loads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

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
    using ListenerId = std::uint64_t;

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
    struct Listener {
        ListenerId id;
        std::function<void(const void*)> call;
        RefBase owner;
        bool owned;
        std::shared_ptr<bool> removed;  // shared by every copy of the list
    };
    using List = std::vector<Listener>;
    struct Channel {
        std::type_index payload;
        std::string payloadName;
        std::shared_ptr<const List> listeners;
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

    std::unordered_map<std::string, Channel, NameHash, std::equal_to<>> channels_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
