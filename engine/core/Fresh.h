#pragma once
// A member whose copy starts afresh. Components are copied by their copy constructor when a
// prefab or scene is instantiated; what a component takes at run time (flags, buffers, tokens,
// subscription ids, handles of what it started) must not travel into the copy. Giving such a
// member this type keeps the class on its default copy constructor:
//
//     Fresh<bool> isRunning;               // a copy starts false
//     Fresh<int, -1> slot_;                // a copy starts at -1
//     Fresh<CancellationTokenSource> cts;  // a copy has a source of its own
//
// A Fresh<T> starts at its initial value: T value-initialised, or the one given as the template
// argument. A copy starts there again; a move carries the value. It is not constructed from a
// value on purpose: `Fresh<int> n = 5` would start at 5 and its copies at 0; give the start as
// the template argument instead. One Fresh is not copy-assigned from another: `a.slot_ =
// b.slot_` reads as taking b's value, and a reset there would be a silent fault; assign the T
// (`a.parent_ = b.parent()`), or move.
//
// Otherwise it is used as a T. A Fresh of a class is derived from it, so it is a T in every use
// (members, operators, ranges, passing it on). A Fresh of a number, enum or pointer converts to
// T& (arithmetic, `++`, `+=`, `==`, `*p` and conditions work as on T), assigns from what T assigns
// from, and `->` of a pointer reaches the object pointed to.
//
// A field files set is never Fresh (its copy must keep what the file said): KW_REFLECT refuses
// one (engine/assets/FieldCodec.h).

#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
template <class T>
concept FreshAsBase = std::is_class_v<T> && !std::is_final_v<T>;
template <class U, class F>
concept NotSelf = !std::is_same_v<std::remove_cvref_t<U>, F>;

// Where a Fresh keeps its T: a member, which it converts to.
template <class T, bool AsBase = FreshAsBase<T>>
class FreshStore {
public:
    template <class... A>
    explicit FreshStore(std::in_place_t, A&&... a) : value_(std::forward<A>(a)...) {}

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T operator->() const requires std::is_pointer_v<T> { return value_; }

private:
    T value_;
};

// A class: its base.
template <class T>
class FreshStore<T, true> : public T {
public:
    template <class... A>
    explicit FreshStore(std::in_place_t, A&&... a) : T(std::forward<A>(a)...) {}
};
}  // namespace detail

template <class T, auto... Initial>
class Fresh : public detail::FreshStore<T> {
    static_assert(sizeof...(Initial) <= 1, "one initial value at most");

public:
    Fresh() : detail::FreshStore<T>(std::in_place, Initial...) {}
    Fresh(const Fresh&) : Fresh() {}
    Fresh(Fresh&&) = default;
    Fresh& operator=(const Fresh&) = delete;  // see above
    Fresh& operator=(Fresh&&) = default;
    ~Fresh() = default;

    template <detail::NotSelf<Fresh> U>
    requires std::is_assignable_v<T&, U> Fresh& operator=(U&& v) {
        static_cast<T&>(*this) = std::forward<U>(v);
        return *this;
    }
};

}  // namespace engine
