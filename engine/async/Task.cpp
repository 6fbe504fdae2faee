#include "engine/async/Task.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::detail {

// Freeing frames and abandoning the frames that wait on them both walk chains of tasks, which
// can be thousands deep. They go through one queue, drained by whoever comes first, so the
// stack stays flat however long the chain is.
struct DeferredWork {
    enum class Op { Destroy, Abandon };
    struct Item {
        TaskStateBase* state;
        Op op;
    };

    static void Run(TaskStateBase* state, Op op) {
        thread_local std::vector<Item> queue;
        thread_local bool draining = false;
        queue.push_back({state, op});
        if (draining) return;
        draining = true;
        for (size_t i = 0; i < queue.size(); ++i) {
            Item item = queue[i];  // the queue may grow meanwhile
            if (item.op == Op::Destroy)
                item.state->Destroy();
            else
                item.state->OnDependencyAbandoned();
        }
        queue.clear();
        draining = false;
    }
};

namespace {
thread_local std::coroutine_handle<> t_driven;  // the coroutine Resume() is running now
thread_local std::coroutine_handle<> t_next;    // handed over by it as it finished
}  // namespace

void Resume(std::coroutine_handle<> coroutine) {
    struct Restore {
        std::coroutine_handle<> driven = t_driven;
        ~Restore() {
            t_driven = driven;
            t_next = {};
        }
    } restore;
    while (coroutine) {
        t_driven = coroutine;
        coroutine.resume();
        coroutine = std::exchange(t_next, {});
    }
}

std::coroutine_handle<> HandOver(std::coroutine_handle<> self, std::coroutine_handle<> waiter) {
    if (!waiter) return std::noop_coroutine();
    if (self != t_driven) return waiter;
    t_next = waiter;
    return std::noop_coroutine();
}

void TaskStateBase::DeferDestroy() {
    DeferredWork::Run(this, DeferredWork::Op::Destroy);
}

void TaskStateBase::ReleaseProducer() {
    if (--producers_ == 0 && IsPending()) Abandon();
    Release();
}

void TaskStateBase::Abandon() {
    waiter_ = {};
    if (TaskStateBase* d = std::exchange(dependent_, nullptr))
        DeferredWork::Run(d, DeferredWork::Op::Abandon);
}

void TaskStateBase::SetWaiter(std::coroutine_handle<> waiter, TaskStateBase* dependent) {
    if (HasWaiter()) throw std::logic_error("A task can have only one awaiter");
    waiter_ = waiter;
    dependent_ = dependent;
    // Awaiting a task that nobody can complete any more: the waiter is abandoned with it.
    if (producers_ == 0 && IsPending()) Abandon();
}

void TaskStateBase::ClearWaiter(std::coroutine_handle<> waiter) {
    if (waiter_ != waiter) return;
    waiter_ = {};
    dependent_ = nullptr;
}

void TaskStateBase::SetDependent(TaskStateBase* dependent) {
    SetWaiter({}, dependent);
}

std::coroutine_handle<> TaskStateBase::Settle(TaskStatus status, std::exception_ptr error) {
    if (!IsPending()) return {};
    status_ = status;
    error_ = std::move(error);
    if (forgotten_ && status_ == TaskStatus::Faulted) LogForgottenFailure(error_);
    std::coroutine_handle<> waiter = std::exchange(waiter_, {});
    TaskStateBase* dependent = std::exchange(dependent_, nullptr);
    if (waiter) return waiter;
    // This state may be freed inside; it is not touched afterwards.
    if (dependent) dependent->OnDependencyEnded(*this);
    return {};
}

void TaskStateBase::Complete(TaskStatus status, std::exception_ptr error) {
    if (std::coroutine_handle<> waiter = Settle(status, std::move(error))) Resume(waiter);
}

void TaskStateBase::Fail(std::exception_ptr error) {
    if (!error)
        error = std::make_exception_ptr(std::invalid_argument("A task failed without an error"));
    TaskStatus status = StatusOf(error);
    Complete(status, std::move(error));
}

void TaskStateBase::MarkForgotten() {
    forgotten_ = true;
}

void TaskStateBase::RethrowIfFailed() const {
    if (status_ == TaskStatus::Succeeded) return;
    if (error_) std::rethrow_exception(error_);
    if (status_ == TaskStatus::Canceled) throw OperationCanceledException();
    throw std::logic_error("The task has not completed");
}

TaskStatus TaskStateBase::StatusOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return TaskStatus::Canceled;
    } catch (...) {
        return TaskStatus::Faulted;
    }
}

void LogForgottenFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Unhandled failure in a forgotten task: ") + e.what());
    } catch (...) {
        Log::Error("Unhandled failure in a forgotten task");
    }
}

TaskState<void>* CompletedState() {
    static TaskState<void>* state = [] {
        auto* s = new HeapTaskState<void>();
        s->Complete(TaskStatus::Succeeded, nullptr);
        s->MakeImmortal();
        return s;
    }();
    return state;
}

}  // namespace engine::detail
