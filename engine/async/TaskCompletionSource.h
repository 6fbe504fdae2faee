#pragma once
// The producing side of a task that code completes by hand: a tween's end, an asset load, an
// answer of a simulated platform service. Copies share the one task; the first outcome wins and
// later ones are ignored. Its awaiters, however many, resume at once, inside the completing call,
// in the order they began waiting.
//
// When every copy is gone while the task is pending, nobody can complete it any more and the
// coroutines waiting on it are abandoned (see Task.h).

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() {
        auto* state = new detail::HeapTaskState<T>();
        producer_ = detail::Producer<T>(state);
        state->Release();  // the producer holds it now
    }

    engine::Task<T> Task() const {
        producer_->AddRef();
        return engine::Task<T>(producer_.get());
    }
    bool IsCompleted() const { return !producer_->IsPending(); }

    // Copies share the task; a moved-from source would have none, so moving copies.
    TaskCompletionSource(const TaskCompletionSource&) = default;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = default;

    // Each returns whether it settled the task (false when an outcome came first).
    bool SetResult() requires std::is_void_v<T> {
        return Finish([](detail::TaskState<T>& s) { s.Complete(TaskStatus::Succeeded, nullptr); });
    }
    template <class U>
    bool SetResult(U&& value) requires(!std::is_void_v<T>) {
        return Finish([&](detail::TaskState<T>& s) {
            s.SetValue(std::forward<U>(value));
            s.Complete(TaskStatus::Succeeded, nullptr);
        });
    }
    // An OperationCanceledException cancels the task, like SetCanceled.
    bool SetException(std::exception_ptr error) {
        return Finish([&](detail::TaskState<T>& s) { s.Fail(std::move(error)); });
    }
    bool SetCanceled() {
        return Finish([](detail::TaskState<T>& s) { s.Complete(TaskStatus::Canceled, nullptr); });
    }

private:
    template <class F>
    bool Finish(F&& settle) {
        if (!producer_->IsPending()) return false;
        detail::Producer<T> keep = producer_;  // the awaiter may drop this source
        settle(*keep.get());
        return true;
    }

    detail::Producer<T> producer_;
};

}  // namespace engine
