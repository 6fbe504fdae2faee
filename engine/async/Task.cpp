#include "engine/async/Task.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/async/ObjectLifetime.h"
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
    Waiter first = std::exchange(first_, {});
    std::vector<Waiter> more = std::move(more_);
    more_.clear();
    if (first.dependent) DeferredWork::Run(first.dependent, DeferredWork::Op::Abandon);
    for (const Waiter& w : more)
        if (w.dependent) DeferredWork::Run(w.dependent, DeferredWork::Op::Abandon);
}

void TaskStateBase::AddWaiter(std::coroutine_handle<> waiter, TaskStateBase* dependent) {
    std::erase_if(more_, [](const Waiter& w) { return !w; });
    if (!first_ && more_.empty())
        first_ = {waiter, dependent};
    else
        more_.push_back({waiter, dependent});  // after every one still waiting
    // Awaiting a task that nobody can complete any more: the waiter is abandoned with it.
    if (producers_ == 0 && IsPending()) Abandon();
}

void TaskStateBase::RemoveWaiter(std::coroutine_handle<> waiter) {
    if (first_.handle == waiter) {
        first_ = {};
        return;
    }
    for (Waiter& w : more_)
        if (w.handle == waiter) {
            w = {};
            return;
        }
}

bool TaskStateBase::HasWaiter() const {
    return first_ || std::any_of(more_.begin(), more_.end(), [](const Waiter& w) { return !!w; });
}

void TaskStateBase::Notify(const Waiter& waiter, TaskStateBase& ended) {
    if (waiter.handle)
        Resume(waiter.handle);
    else if (waiter.dependent)
        waiter.dependent->OnDependencyEnded(ended);
}

std::coroutine_handle<> TaskStateBase::Settle(TaskStatus status, std::exception_ptr error) {
    if (!IsPending()) return {};
    status_ = status;
    error_ = std::move(error);
    if (forgotten_ && status_ == TaskStatus::Faulted) LogForgottenFailure(error_);
    if (more_.empty()) {
        Waiter waiter = std::exchange(first_, {});
        if (waiter.handle) return waiter.handle;
        // This state may be freed inside; it is not touched afterwards.
        if (waiter.dependent) waiter.dependent->OnDependencyEnded(*this);
        return {};
    }
    // Several: each in turn, taken out of its entry as it goes, so that one resumed earlier may
    // remove one still to come (it is then skipped), or drop every other holder of this state.
    AddRef();
    Notify(std::exchange(first_, {}), *this);
    for (size_t i = 0; i < more_.size(); ++i) Notify(std::exchange(more_[i], {}), *this);
    more_.clear();
    Release();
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

void TaskStateBase::RethrowFailure() const {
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

// ---- FlowOwner ----

namespace {

std::shared_ptr<Object> Share(const Object* owner) {
    if (!owner) return nullptr;
    return std::const_pointer_cast<Object>(owner->weak_from_this().lock());
}

}  // namespace

FlowOwner::FlowOwner() : owner_(Share(t_runningOwner)) {}

FlowOwner::FlowOwner(const Object& self) : owner_(Share(&self)) {}

bool FlowOwner::Suspend(AwaitLink& link) {
    if (!owner_) return true;
    if (owner_->IsDestroyed()) return false;
    if (!hooked_) {
        // Once per frame, at its first wait: flows that end at once never pay for it.
        hook_ = DestroyTokenOf(*owner_).Register([this] { OnOwnerDestroyed(); });
        hooked_ = true;
    }
    awaiting_ = &link;
    return true;
}

void FlowOwner::OnOwnerDestroyed() {
    // Not suspended: the destruction came from inside this body, whose next await fails.
    AwaitLink* link = std::exchange(awaiting_, nullptr);
    if (!link) return;
    link->awaited->RemoveWaiter(link->waiter);
    link->canceled = true;
    Resume(link->waiter);
}

std::shared_ptr<Object> FlowOwner::End() noexcept {
    Leave();
    awaiting_ = nullptr;
    hook_.Dispose();
    return std::move(owner_);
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
