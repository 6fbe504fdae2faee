#pragma once
// Waits on the frame loop. Each needs a running engine (Engine::Current()); without one the
// task fails with std::logic_error. The token is looked at first at every poll, and at the call.
// A wait started while an object's code runs also ends when that object is destroyed
// (PlayerLoop::Add).

#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/PlayerLoop.h"
#include "engine/async/Task.h"

namespace engine {

enum class DelayType { Scaled, Unscaled };

// GCC 12 destroys a lambda with non-trivial captures (a std::string, a CancellationToken) twice
// when it is a temporary inside a co_await expression, whatever the callee does with it: the
// second destruction frees what the first already freed. So a wait made from such a temporary
// is an UnboundWait, a Task<void> in everything but that it cannot be awaited directly; bind it
// to a Task<> first, or the predicate to a local:
//     Task<> ready = WaitUntil([name, token] { ... });    auto ready = [name, token] { ... };
//     co_await std::move(ready);                          co_await WaitUntil(ready);
// Lambdas capturing only references, pointers or `this` (the coroutine's locals live in its frame
// as long as the wait does), lvalues and std::function objects make plain Tasks.
class UnboundWait : public Task<void> {
public:
    explicit UnboundWait(Task<void> wait) : Task<void>(std::move(wait)) {}

    template <bool Bound = false>
    std::suspend_never operator co_await() const {
        static_assert(Bound,
                      "GCC 12 destroys this wait's predicate twice inside co_await: bind the wait "
                      "to a Task<> first, or the predicate to a local (docs/tasks.md)");
        return {};
    }
};

namespace detail {

Task<void> AddWait(PollStage stage, PollFunction poll, CancellationToken token);

// A predicate that may be a temporary inside co_await: destroying it twice does nothing.
template <class F>
inline constexpr bool kSafeAsTemporary =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
    std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>;

template <class F>
using WaitOf = std::conditional_t<kSafeAsTemporary<F>, Task<void>, UnboundWait>;

}  // namespace detail

// What a wait polls: called as an lvalue, it answers whether the wait is over.
template <class F>
concept WaitPredicate = std::is_invocable_r_v < bool,
        std::remove_reference_t<F>
& > ;

// Ends at the first poll at which the predicate holds. The predicate is never called inside this
// call, so even one that holds already ends at the stage's next run; a predicate that throws
// fails the wait. Polling as PlayerLoop::Add.
template <WaitPredicate F>
detail::WaitOf<F> WaitUntil(F&& predicate, PollStage stage = PollStage::Update,
                            CancellationToken token = {}) {
    return detail::WaitOf<F>(
        detail::AddWait(stage, PollFunction(std::forward<F>(predicate)), std::move(token)));
}

// Ends at the first poll at which the predicate no longer holds.
template <WaitPredicate F>
detail::WaitOf<F> WaitWhile(F&& predicate, PollStage stage = PollStage::Update,
                            CancellationToken token = {}) {
    if (PollFunction::IsNull(predicate))  // fails at its first poll, as an empty predicate does
        return detail::WaitOf<F>(detail::AddWait(stage, PollFunction(), std::move(token)));
    return detail::WaitOf<F>(detail::AddWait(
        stage,
        [holds = std::remove_cvref_t<F>(std::forward<F>(predicate))]() mutable {
            return !std::invoke(holds);
        },
        std::move(token)));
}

// Counts `seconds` of scaled (or unscaled) frame time in single precision: at each Update-stage
// poll from the frame after the call on, the frame's delta is added, and the delay ends at the
// first poll where the sum reaches `seconds`. So 0 ends at the next frame even at time scale 0,
// and a positive delay does not advance while the time scale is 0. Negative (or NaN) seconds
// fail the task with std::out_of_range.
Task<void> Delay(float seconds, CancellationToken token = {}, DelayType type = DelayType::Scaled);

// Resumes at the next run of the stage: later in this frame if the stage is still ahead, else
// in the next frame.
Task<void> Yield(PollStage stage = PollStage::Update);

}  // namespace engine
