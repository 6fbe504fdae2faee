#pragma once
// A list of finger handlers over the engine's listener list (engine/events/ListenerList.h): order,
// changes during a dispatch, owners and failures follow its rules. Handlers are told apart by
// identity (the object and method, or the caller's key): adding one twice calls it twice, a
// removal takes out one copy, removing one that is not there does nothing. An owner that derives
// from Object binds the handler to its life.

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/events/ListenerList.h"
#include "engine/input/Finger.h"

namespace engine {

class FingerEvent {
public:
    using Handler = std::function<void(const Finger&)>;

    // A method of an object.
    template <class T, class M>
    void Add(T* owner, void (M::*method)(const Finger&)) {
        static_assert(std::is_base_of_v<M, T>);
        M* self = owner;
        AddEntry(
            KeyOf(self, method), [self, method](const Finger& f) { (self->*method)(f); },
            OwnerOf(owner));
    }
    template <class T, class M>
    void Remove(T* owner, void (M::*method)(const Finger&)) {
        static_assert(std::is_base_of_v<M, T>);
        RemoveEntry(KeyOf(static_cast<M*>(owner), method));
    }

    // Any callable under a key of the caller's choosing; `owner`, when given, binds its life.
    void Add(const void* key, Handler handler, const Object* owner = nullptr);
    void Remove(const void* key);

    // Handlers that would be called now, copies counted.
    int count() const { return static_cast<int>(handlers_.size()); }
    void Invoke(const Finger& finger) { handlers_.Raise(finger); }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const Key&) const = default;
    };
    struct Keyed {
        Key key;
        ListenerId id;
    };

    template <class M>
    static Key KeyOf(const M* self, void (M::*method)(const Finger&)) {
        static_assert(sizeof(method) <= sizeof(Key::method));
        Key k;
        k.object = self;
        std::memcpy(k.method.data(), &method, sizeof(method));
        return k;
    }
    template <class T>
    static const Object* OwnerOf(const T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return owner;
        else
            return nullptr;
    }
    void AddEntry(const Key& key, Handler handler, const Object* owner);
    void RemoveEntry(const Key& key);

    ListenerList<const Finger&> handlers_{"finger handler"};
    std::vector<Keyed> keys_;  // in the order of the handlers
};

}  // namespace engine
