#pragma once
// What a wait polls, held the way the lanes walk it. The part a poll reads is 16 bytes: a call
// straight into the predicate's body and 8 bytes for it to work on. A predicate that fits those 8
// bytes and copies as plain bytes (a lambda holding `this` or one pointer, as nearly every wait's
// does) lives there; any other is kept on the heap and the 8 bytes point at it, owned apart from
// the call. Move-only. An empty one (default-made, moved from, or made from an empty std::function
// or a null function pointer) throws std::bad_function_call when called, as an empty
// std::function does.

#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class PollFunction {
public:
    // What a poll reads: the call with its 8 bytes. Copied as plain bytes.
    struct Call {
        bool (*invoke)(void* data) = &Empty;
        alignas(8) unsigned char data[8] = {};
    };
    // The heap copy of a predicate that does not fit in a Call; empty for one that does.
    class Owner {
    public:
        Owner() noexcept = default;
        Owner(Owner&& o) noexcept
            : object_(std::exchange(o.object_, nullptr)),
              destroy_(std::exchange(o.destroy_, nullptr)) {}
        Owner& operator=(Owner&& o) noexcept {
            if (this != &o) {
                Reset();
                object_ = std::exchange(o.object_, nullptr);
                destroy_ = std::exchange(o.destroy_, nullptr);
            }
            return *this;
        }
        ~Owner() { Reset(); }

    private:
        friend class PollFunction;
        void Reset() noexcept {
            if (destroy_) destroy_(object_);
            object_ = nullptr;
            destroy_ = nullptr;
        }
        void* object_ = nullptr;
        void (*destroy_)(void*) noexcept = nullptr;
    };

    PollFunction() noexcept = default;

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, PollFunction> &&
             std::is_invocable_r_v<bool, std::remove_cvref_t<F>&>)
        PollFunction(F&& f) {  // NOLINT(google-explicit-constructor): any predicate converts
        using D = std::remove_cvref_t<F>;
        if (IsNull(f)) return;  // stays empty
        if constexpr (sizeof(D) <= sizeof(Call::data) && alignof(D) <= alignof(Call) &&
                      std::is_trivially_copyable_v<D>) {
            ::new (static_cast<void*>(call_.data)) D(std::forward<F>(f));
            call_.invoke = [](void* data) -> bool {
                return std::invoke(*std::launder(static_cast<D*>(data)));
            };
        } else {
            D* object = new D(std::forward<F>(f));
            std::memcpy(call_.data, &object, sizeof(object));
            call_.invoke = [](void* data) -> bool {
                D* object;
                std::memcpy(&object, data, sizeof(object));
                return std::invoke(*object);
            };
            owner_.object_ = object;
            owner_.destroy_ = [](void* o) noexcept { delete static_cast<D*>(o); };
        }
    }

    PollFunction(PollFunction&& other) noexcept
        : call_(std::exchange(other.call_, Call{})), owner_(std::move(other.owner_)) {}
    PollFunction& operator=(PollFunction&& other) noexcept {
        if (this != &other) {
            owner_ = std::move(other.owner_);
            call_ = std::exchange(other.call_, Call{});
        }
        return *this;
    }

    // A null function pointer or an empty std::function (or anything else that tests false).
    template <class D>
    static bool IsNull(const D& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      std::is_constructible_v<bool, const D&>)
            return !static_cast<bool>(f);
        else
            return false;
    }

    // Splits it into what a poll reads and what keeps the predicate alive: the call is valid as
    // long as the owner is.
    Call Release(Owner& owner) && {
        owner = std::move(owner_);
        return std::exchange(call_, Call{});
    }

private:
    [[noreturn]] static bool Empty(void*) { throw std::bad_function_call(); }

    Call call_;
    Owner owner_;
};

}  // namespace engine
