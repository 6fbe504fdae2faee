#pragma once
// A list of finger handlers. Handlers are told apart by identity (the object and method, or the
// caller's key): adding one twice calls it twice, a removal takes out one copy, removing one that
// is not there does nothing. A handler whose owner object is destroyed is dropped and never called
// again. Each dispatch works on a copy of the list made when it starts, so handlers added during a
// dispatch are first called by the next one, and handlers removed during it are still called by
// it (unless their owner was destroyed meanwhile). A handler that throws is logged as an error and
// the others are still called.

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Finger.h"

namespace engine {

class FingerEvent {
public:
    using Handler = std::function<void(const Finger&)>;

    // A method of an object; an owner that derives from Object binds the handler to its life.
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

    // Handlers whose owner is alive (or that have none), copies counted.
    int count() const;
    void Invoke(const Finger& finger);

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Handler handler;
        bool owned = false;
        RefBase owner;
        bool alive() const { return !owned || owner.alive(); }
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
    void DropDead();

    std::vector<Entry> entries_;
};

}  // namespace engine
