#pragma once
// Task<T>: the result of an asynchronous function, as a C++20 coroutine type.
//
// - Eager: calling a coroutine returning Task runs its body at once, up to the first await that
//   is really pending.
// - Awaiting a completed task does not suspend; when a pending task completes, its awaiter
//   resumes at once, inside the completer's call. Completion hands over to the awaiter by
//   symmetric transfer, so long chains do not grow the stack.
// - Failures travel in the task; awaiting a failed task rethrows. OperationCanceledException is
//   kept apart as the Canceled status.
// - One awaiter per task. A running frame keeps itself alive until its body ends, whether or not
//   anyone still holds its Task.
// - A task that nobody can complete any more (its completion source, wait or awaited task is
//   gone) is abandoned: the coroutine frames waiting on it are destroyed without resuming, the
//   way they would be collected if they were garbage. That is how an engine shuts down cleanly
//   with flows still waiting.

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/OperationCanceledException.h"

namespace engine {

enum class TaskStatus : unsigned char { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

namespace detail {

// The shared state of one task. `refs` counts every holder (tasks, awaiters, producers) and
// frees the state at zero; `producers` counts those that may still complete it (a running body,
// a completion source, a registered wait, a combinator's inputs). When the last producer goes
// while the task is pending, the task is abandoned.
class TaskStateBase {
public:
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus status() const { return status_; }
    bool IsPending() const { return status_ == TaskStatus::Pending; }
    const std::exception_ptr& error() const { return error_; }

    void AddRef() { ++refs_; }
    void Release() {
        if (--refs_ == 0) DeferDestroy();
    }
    void AddProducer() {
        ++producers_;
        ++refs_;
    }
    void ReleaseProducer();

    // The coroutine that awaits this task. `dependent` is our own coroutine's state, or null for
    // a coroutine of another kind (it is then only resumed, never abandoned through us).
    void SetWaiter(std::coroutine_handle<> waiter, TaskStateBase* dependent);
    // Called by an awaiter that dies before its task completed (its frame was destroyed).
    void ClearWaiter(std::coroutine_handle<> waiter);
    // A combinator waiting on this task: told by OnDependencyEnded / OnDependencyAbandoned.
    void SetDependent(TaskStateBase* dependent);
    bool HasWaiter() const { return waiter_ || dependent_; }

    // Ends the task. Returns the coroutine to resume (the caller resumes it or transfers to it);
    // a dependent combinator is told inside. Only the first outcome counts: settling a task that
    // is already over does nothing and returns null.
    [[nodiscard]] std::coroutine_handle<> Settle(TaskStatus status, std::exception_ptr error);
    // Settles and resumes the awaiter at once.
    void Complete(TaskStatus status, std::exception_ptr error);
    // Completes as cancelled for an OperationCanceledException, as faulted for anything else.
    void Fail(std::exception_ptr error);

    // Logs a failure when it happens; cancellation is not logged.
    void MarkForgotten();
    void RethrowIfFailed() const;

    // Canceled for an OperationCanceledException, Faulted for anything else.
    static TaskStatus StatusOf(const std::exception_ptr& error);

    // A state whose count never reaches zero (the shared completed task).
    void MakeImmortal() { refs_ += 1 << 30; }

protected:
    TaskStateBase(int refs, int producers) : refs_(refs), producers_(producers) {}
    virtual ~TaskStateBase() = default;

    // Frees the state (deletes it, or destroys the coroutine frame that holds it).
    virtual void Destroy() = 0;
    // A combinator hears about the tasks it waits on.
    virtual void OnDependencyEnded(TaskStateBase& /*task*/) {}
    // The task this one waits on can never complete.
    virtual void OnDependencyAbandoned() {}

private:
    friend struct DeferredWork;
    void Abandon();
    void DeferDestroy();

    int refs_;
    int producers_;
    TaskStatus status_ = TaskStatus::Pending;
    bool forgotten_ = false;
    std::exception_ptr error_;
    std::coroutine_handle<> waiter_;
    TaskStateBase* dependent_ = nullptr;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    template <class U>
    void SetValue(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    T& value() { return *value_; }

protected:
    using TaskStateBase::TaskStateBase;

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
protected:
    using TaskStateBase::TaskStateBase;
};

// A state on the heap: completion sources, waits, ready-made tasks, combinators.
template <class T>
class HeapTaskState : public TaskState<T> {
public:
    // One reference for the Task that is made from it; add producers as needed.
    HeapTaskState() : TaskState<T>(1, 0) {}

protected:
    void Destroy() override { delete this; }
};

// Holds a producer share of a state: while any is alive the task may still complete.
template <class T>
class Producer {
public:
    Producer() = default;
    explicit Producer(TaskState<T>* state) : state_(state) {
        if (state_) state_->AddProducer();
    }
    Producer(const Producer& o) : Producer(o.state_) {}
    Producer(Producer&& o) noexcept : state_(std::exchange(o.state_, nullptr)) {}
    Producer& operator=(Producer o) noexcept {
        std::swap(state_, o.state_);
        return *this;
    }
    ~Producer() {
        if (state_) state_->ReleaseProducer();
    }
    TaskState<T>* get() const { return state_; }
    TaskState<T>* operator->() const { return state_; }

private:
    TaskState<T>* state_ = nullptr;
};

template <class T>
class TaskPromise;

// What co_await on a Task does. Move: hand out the value by move (awaiting an rvalue task).
template <class T, bool Move>
class TaskAwaiter {
public:
    explicit TaskAwaiter(TaskState<T>* state) : state_(state) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (!holds_) return;
        // Still waiting: our frame is being destroyed before the task completed.
        if (suspended_ && state_->IsPending()) state_->ClearWaiter(suspended_);
        state_->Release();
    }

    bool await_ready() const {
        if (!state_) throw std::logic_error("Awaiting an empty task");
        return !state_->IsPending();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) {
        TaskStateBase* dependent = nullptr;
        if constexpr (std::is_base_of_v<TaskStateBase, P>) dependent = &waiter.promise();
        // The Task being awaited may go (or move away) while we wait.
        state_->AddRef();
        holds_ = true;
        suspended_ = waiter;
        // Last: awaiting a task nobody can complete abandons this frame, which may free it.
        state_->SetWaiter(waiter, dependent);
    }
    T await_resume() {
        suspended_ = {};
        state_->RethrowIfFailed();
        if constexpr (std::is_void_v<T>)
            return;
        else if constexpr (Move)
            return std::move(state_->value());
        else
            return state_->value();
    }

private:
    TaskState<T>* state_;
    std::coroutine_handle<> suspended_;
    bool holds_ = false;
};

// Resumes a coroutine, and then each awaiter that its completion hands over to, one after the
// other from here: the stack stays flat without relying on the compiler turning symmetric
// transfer into a tail call (unoptimised builds do not).
void Resume(std::coroutine_handle<> coroutine);
// What a finishing coroutine transfers to: nothing when Resume() is driving it (it queues the
// awaiter there instead), else the awaiter itself.
std::coroutine_handle<> HandOver(std::coroutine_handle<> self, std::coroutine_handle<> waiter);

void LogForgottenFailure(const std::exception_ptr& error);
TaskState<void>* CompletedState();

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;

    // An empty task: awaiting it is an error.
    Task() = default;
    Task(Task&& o) noexcept : state_(std::exchange(o.state_, nullptr)) {}
    Task& operator=(Task&& o) noexcept {
        Task(std::move(o)).swap(*this);
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (state_) state_->Release();
    }
    void swap(Task& o) noexcept { std::swap(state_, o.state_); }

    bool valid() const { return state_ != nullptr; }
    TaskStatus status() const { return state_ ? state_->status() : TaskStatus::Pending; }
    // Over, in any way (succeeded, faulted or cancelled).
    bool IsCompleted() const { return status() != TaskStatus::Pending; }
    bool IsSucceeded() const { return status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return status() == TaskStatus::Canceled; }

    // The outcome of a completed task: its value, or its failure rethrown. Throws logic_error
    // while the task is pending.
    decltype(auto) GetResult() const {
        if (!IsCompleted()) throw std::logic_error("The task has not completed");
        state_->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(state_->value());
    }
    decltype(auto) Result() const { return GetResult(); }

    // Nobody awaits this flow: a failure is written to the log once, when it happens (at once if
    // the task has already failed); a cancellation is not. Leaves this Task empty.
    void Forget() {
        if (!state_) return;
        if (state_->IsPending() && !state_->HasWaiter()) state_->MarkForgotten();
        if (state_->status() == TaskStatus::Faulted) detail::LogForgottenFailure(state_->error());
        Task().swap(*this);
    }

    auto operator co_await() & noexcept { return detail::TaskAwaiter<T, false>(state_); }
    auto operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(state_); }

    static Task Completed() requires std::is_void_v<T> {
        detail::TaskState<void>* s = detail::CompletedState();
        s->AddRef();
        return Task(s);
    }
    template <class U>
    static Task FromResult(U&& value) requires(!std::is_void_v<T>) {
        auto* s = new detail::HeapTaskState<T>();
        s->SetValue(std::forward<U>(value));
        s->Complete(TaskStatus::Succeeded, nullptr);
        return Task(s);
    }
    // An OperationCanceledException makes a cancelled task, anything else a faulted one.
    static Task FromException(std::exception_ptr error) {
        auto* s = new detail::HeapTaskState<T>();
        s->Fail(std::move(error));
        return Task(s);
    }
    static Task FromCanceled() {
        auto* s = new detail::HeapTaskState<T>();
        s->Complete(TaskStatus::Canceled, nullptr);
        return Task(s);
    }

    // Takes over one reference to the state.
    explicit Task(detail::TaskState<T>* state) : state_(state) {}
    detail::TaskState<T>* state() const { return state_; }

private:
    detail::TaskState<T>* state_ = nullptr;
};

namespace detail {

template <class T>
class TaskPromiseReturn : public TaskState<T> {
public:
    template <class U = T>
    void return_value(U&& value) {
        this->SetValue(std::forward<U>(value));
    }

protected:
    using TaskState<T>::TaskState;
};

template <>
class TaskPromiseReturn<void> : public TaskState<void> {
public:
    void return_void() {}

protected:
    using TaskState<void>::TaskState;
};

template <class T>
class TaskPromise final : public TaskPromiseReturn<T> {
public:
    // One reference and one producer share for the running body; the Task adds its own.
    TaskPromise() : TaskPromiseReturn<T>(1, 1) {}

    Task<T> get_return_object() {
        this->AddRef();
        return Task<T>(this);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { bodyError_ = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> self) noexcept {
            TaskPromise& p = self.promise();
            TaskStatus status =
                p.bodyError_ ? TaskStateBase::StatusOf(p.bodyError_) : TaskStatus::Succeeded;
            std::coroutine_handle<> waiter = p.Settle(status, std::move(p.bodyError_));
            std::coroutine_handle<> me = self;
            // The frame may be freed here; nothing of it is touched afterwards.
            p.ReleaseProducer();
            return HandOver(me, waiter);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

protected:
    void Destroy() override { std::coroutine_handle<TaskPromise>::from_promise(*this).destroy(); }
    // What the body waits on can never complete: the body will never resume.
    void OnDependencyAbandoned() override { this->ReleaseProducer(); }

private:
    std::exception_ptr bodyError_;
};

}  // namespace detail

}  // namespace engine
