#pragma once
// Task<T>: the result of an asynchronous function, as a C++20 coroutine type.
//
// - Eager: calling a coroutine returning Task runs its body at once, up to the first await that
//   is really pending.
// - Awaiting a completed task does not suspend; when a pending task completes, its awaiters
//   resume at once, inside the completer's call, in the order they began waiting. Completion
//   hands over to a lone awaiter by symmetric transfer, so long chains do not grow the stack.
// - Failures travel in the task; awaiting a failed task rethrows. OperationCanceledException is
//   kept apart as the Canceled status.
// - A running frame keeps itself alive until its body ends, whether or not anyone still holds
//   its Task.
// - A flow has an owner: the scene object of a member coroutine, or else the owner of the code
//   that called it (see FlowOwner). The owner is kept alive while the body runs, waits started
//   meanwhile end with it, and when it is destroyed every await of its flows ends as cancelled.
// - A task that nobody can complete any more (its completion source, wait or awaited task is
//   gone) is abandoned: the coroutine frames waiting on it are destroyed without resuming, the
//   way they would be collected if they were garbage. That is how an engine shuts down cleanly
//   with flows still waiting.

#include <coroutine>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Object.h"

namespace engine {

enum class TaskStatus : unsigned char { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

namespace detail {

class TaskStateBase;

// One coroutine or combinator waiting on a task.
struct Waiter {
    std::coroutine_handle<> handle;      // resumed when the task ends; null for a combinator
    TaskStateBase* dependent = nullptr;  // our own coroutine's state, or the combinator to tell
    explicit operator bool() const { return handle || dependent; }
};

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

    // A coroutine that awaits this task; several may. `dependent` is our own coroutine's state,
    // or null for a coroutine of another kind (it is then only resumed, never abandoned through
    // us). Awaiting a task nobody can complete abandons the waiter at once.
    void AddWaiter(std::coroutine_handle<> waiter, TaskStateBase* dependent);
    // An awaiter that stops waiting before the task ended (its frame was destroyed, or its owner
    // was). Safe while the task is resuming its awaiters: one not yet resumed is then skipped.
    void RemoveWaiter(std::coroutine_handle<> waiter);
    // A combinator waiting on this task: told by OnDependencyEnded / OnDependencyAbandoned.
    void SetDependent(TaskStateBase* dependent) { AddWaiter({}, dependent); }
    bool HasWaiter() const;

    // Ends the task. With one awaiter, returns the coroutine to resume (the caller resumes it or
    // transfers to it); with several, resumes them in the order they came, inside; a dependent
    // combinator is told inside. Only the first outcome counts: settling a task that is already
    // over does nothing and returns null.
    [[nodiscard]] std::coroutine_handle<> Settle(TaskStatus status, std::exception_ptr error);
    // Settles and resumes the awaiters at once.
    void Complete(TaskStatus status, std::exception_ptr error);
    // Completes as cancelled for an OperationCanceledException, as faulted for anything else.
    void Fail(std::exception_ptr error);

    // Logs a failure when it happens; cancellation is not logged.
    void MarkForgotten();
    // Inline for the common case, so awaiting a completed task costs no call.
    void RethrowIfFailed() const {
        if (status_ != TaskStatus::Succeeded) [[unlikely]]
            RethrowFailure();
    }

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
    [[noreturn, gnu::cold]] void RethrowFailure() const;
    void Abandon();
    void DeferDestroy();
    static void Notify(const Waiter& waiter, TaskStateBase& ended);

    int refs_;
    int producers_;
    TaskStatus status_ = TaskStatus::Pending;
    bool forgotten_ = false;
    std::exception_ptr error_;
    // The first awaiter is kept inline, so one awaiter costs no allocation; the others follow in
    // the order they came. A removed one leaves an empty entry until the next is added.
    Waiter first_;
    std::vector<Waiter> more_;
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

// A class that is complete where this is asked: a lambda's own class is not, inside its body.
template <class C>
concept CompleteClass = requires {
    sizeof(C);
};

// The class of a member coroutine that belongs to its object. Looked at only once it is
// complete: a lambda is no scene object anyway.
template <class C>
concept SceneObjectClass = CompleteClass<C> && std::is_base_of_v<Object, C>;

template <class P>
inline constexpr bool kIsTaskPromise = false;
template <class T>
inline constexpr bool kIsTaskPromise<TaskPromise<T>> = true;

// One await of one of our coroutines, as its owner's destruction sees it.
struct AwaitLink {
    TaskStateBase* awaited = nullptr;
    std::coroutine_handle<> waiter;
    bool canceled = false;  // ended by the owner's destruction, not by the task
};

// The object a flow belongs to, and the link between the two:
// - The object of a member coroutine of a scene object (an engine::Object held by a shared_ptr)
//   owns it. Any other coroutine belongs to the running owner at its call: the owner of the
//   flow whose body calls it, or the component whose callback the engine is running.
// - The owner is kept alive from the call until the body ends (or its frame is destroyed
//   unfinished), so a body never needs to hold itself.
// - While the body runs, its owner is the running owner (detail::t_runningOwner): waits started
//   then end when the owner is destroyed (PlayerLoop::Add).
// - When the owner is destroyed, an await the body is suspended in ends as cancelled at once;
//   an await begun after that fails as cancelled without suspending.
class FlowOwner {
public:
    // Belongs to the running owner, if any.
    FlowOwner();
    // Belongs to `self`, when something shares its ownership; else to nothing.
    explicit FlowOwner(const Object& self);
    FlowOwner(const FlowOwner&) = delete;
    FlowOwner& operator=(const FlowOwner&) = delete;

    // The body starts, or resumes, or leaves (suspends or ends).
    void Enter() noexcept {
        outer_ = t_runningOwner;
        t_runningOwner = owner_.get();
    }
    void Leave() noexcept { t_runningOwner = outer_; }
    // Before the body suspends in `link`. False when the owner is destroyed already: the await
    // then fails as cancelled without suspending.
    bool Suspend(AwaitLink& link);
    // The body resumes from the await it suspended in.
    void Resumed() noexcept {
        awaiting_ = nullptr;
        Enter();
    }
    // The body has ended: lets go of the owner, which the caller drops once it touches nothing of
    // the frame any more.
    std::shared_ptr<Object> End() noexcept;

private:
    void OnOwnerDestroyed();

    std::shared_ptr<Object> owner_;
    const Object* outer_ = nullptr;       // the running owner before the body entered
    AwaitLink* awaiting_ = nullptr;       // the await the body is suspended in
    CancellationTokenRegistration hook_;  // on the owner's destruction token, from the first wait
    bool hooked_ = false;
};

// What co_await on a Task does. Move: hand out the value by move (awaiting an rvalue task).
template <class T, bool Move>
class TaskAwaiter {
public:
    // Awaiting a task that is over already touches only these two fields: the rest is set up
    // when the await really suspends.
    explicit TaskAwaiter(TaskState<T>* state) : state_(state) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (mode_ != Mode::Holds) return;
        // Still waiting: our frame is being destroyed before the task completed.
        if (link_.waiter && state_->IsPending()) state_->RemoveWaiter(link_.waiter);
        state_->Release();
    }

    bool await_ready() const {
        if (!state_) throw std::logic_error("Awaiting an empty task");
        return !state_->IsPending();
    }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> waiter) {
        ::new (static_cast<void*>(&link_)) AwaitLink{state_, {}, false};
        flow_ = nullptr;
        TaskStateBase* dependent = nullptr;
        if constexpr (kIsTaskPromise<P>) {
            dependent = &waiter.promise();
            FlowOwner& flow = waiter.promise().flow();
            if (!flow.Suspend(link_)) {
                link_.canceled = true;
                mode_ = Mode::Refused;
                return false;
            }
            flow_ = &flow;
            flow.Leave();
        }
        // The Task being awaited may go (or move away) while we wait.
        state_->AddRef();
        mode_ = Mode::Holds;
        link_.waiter = waiter;
        // Last: awaiting a task nobody can complete abandons this frame, which may free it.
        state_->AddWaiter(waiter, dependent);
        return true;
    }
    T await_resume() {
        // Only an await that suspended (or was refused by a destroyed owner) has more to undo.
        if (mode_ != Mode::Ready) [[unlikely]]
            ResumeAfterSuspend();
        state_->RethrowIfFailed();
        if constexpr (std::is_void_v<T>)
            return;
        else if constexpr (Move)
            return std::move(state_->value());
        else
            return state_->value();
    }

private:
    enum class Mode : unsigned char { Ready, Holds, Refused };
    void ResumeAfterSuspend() {
        link_.waiter = {};
        if (flow_) flow_->Resumed();
        if (link_.canceled) throw OperationCanceledException();
    }

    TaskState<T>* state_;
    Mode mode_ = Mode::Ready;
    // Set up by await_suspend; a ready await never reads them.
    union {
        AwaitLink link_;
    };
    FlowOwner* flow_;  // our own coroutine's, while it is suspended here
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
    // A free coroutine, a lambda, a member of anything but a scene object: the running owner's.
    TaskPromise() : TaskPromiseReturn<T>(1, 1) {}
    // A member coroutine of a scene object (the compiler passes the object first): its own.
    template <class Self, class... Args>
    requires SceneObjectClass<std::remove_cvref_t<Self>>
    explicit TaskPromise(Self& self, Args&&...) : TaskPromiseReturn<T>(1, 1), flow_(self) {}

    Task<T> get_return_object() {
        this->AddRef();
        return Task<T>(this);
    }
    struct InitialAwaiter {
        TaskPromise& promise;
        bool await_ready() const noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept { promise.flow_.Enter(); }
    };
    InitialAwaiter initial_suspend() noexcept { return {*this}; }
    void unhandled_exception() noexcept { bodyError_ = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> self) noexcept {
            TaskPromise& p = self.promise();
            // Dropped last: letting go of the owner may free it, and with it what holds this frame.
            std::shared_ptr<Object> owner = p.flow_.End();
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

    FlowOwner& flow() { return flow_; }

protected:
    void Destroy() override { std::coroutine_handle<TaskPromise>::from_promise(*this).destroy(); }
    // What the body waits on can never complete: the body will never resume.
    void OnDependencyAbandoned() override { this->ReleaseProducer(); }

private:
    std::exception_ptr bodyError_;
    FlowOwner flow_;
};

}  // namespace detail

}  // namespace engine
