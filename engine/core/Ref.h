#pragma once
// Checked handles between objects. A Ref reads as missing once its target is destroyed; using a
// missing Ref throws MissingReferenceException instead of touching freed memory.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* obj) { Reset(obj); }

    bool alive() const {
        if (!raw_) return false;
        if (weak_.expired()) return false;
        return !raw_->IsDestroyed();
    }
    explicit operator bool() const { return alive(); }
    // True when a target was set, whether or not it is alive.
    bool assigned() const { return raw_ != nullptr; }
    Object* object() const { return alive() ? raw_ : nullptr; }

    void Reset(const Object* obj = nullptr) {
        raw_ = const_cast<Object*>(obj);
        if (obj)
            weak_ = raw_->weak_from_this();
        else
            weak_.reset();
    }

protected:
    [[noreturn]] static void ThrowMissing(bool assigned);
    Object* raw_ = nullptr;
    std::weak_ptr<Object> weak_;
};

// The owner of something deferred (a listener, a posted callback): alive until the owner is
// destroyed. No owner never dies, nor does an owner no shared pointer holds (a bare object on
// the stack in a test), whose death cannot be watched.
class OwnerRef {
public:
    OwnerRef() = default;
    explicit OwnerRef(const Object* owner) {
        if (owner && !owner->weak_from_this().expired()) ref_.Reset(owner);
    }
    bool alive() const { return !ref_.assigned() || ref_.alive(); }
    // The owner while it lives; null without one.
    Object* object() const { return ref_.object(); }

private:
    RefBase ref_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : RefBase(static_cast<const Object*>(obj)), typed_(obj) {}
    Ref(const std::shared_ptr<T>& obj) : Ref(obj.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get_or_null()) {}

    // The target, or null when it is missing.
    T* get_or_null() const { return alive() ? typed_ : nullptr; }
    // The target; throws when it is missing.
    T* get() const {
        if (!alive()) ThrowMissing(assigned());
        return typed_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    bool operator==(const Ref& o) const { return get_or_null() == o.get_or_null(); }
    bool operator==(const T* p) const { return get_or_null() == p; }

    void Reset(T* obj = nullptr) {
        RefBase::Reset(obj);
        typed_ = obj;
    }
    // For reference remapping after a clone: sets the target through the untyped base.
    bool ResetUntyped(Object* obj) {
        if (!obj) {
            Reset();
            return true;
        }
        T* t = dynamic_cast<T*>(obj);
        if (!t) return false;
        Reset(t);
        return true;
    }
    T* typed_raw() const { return typed_; }

private:
    T* typed_ = nullptr;
};

}  // namespace engine
