#include "engine/async/WhenAll.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// The combined task. Each pending input and the token registration hold a producer share.
class WhenAllState final : public detail::HeapTaskState<void> {
public:
    WhenAllState(std::vector<Task<void>> tasks, CancellationToken token)
        : tasks_(std::move(tasks)), token_(std::move(token)) {}

    // Links to the pending inputs and the token. Returns the combined task.
    Task<void> Start() {
        Task<void> result(this);  // takes the reference made with the state
        for (Task<void>& t : tasks_) {
            // A task listed twice (two handles of one completion source) is waited on twice.
            if (!t.IsCompleted()) {
                ++pending_;
                AddProducer();
                t.state()->SetDependent(this);
            }
        }
        if (token_.CanBeCanceled())
            registration_ = token_.Register([self = detail::Producer<void>(this)] {
                static_cast<WhenAllState*>(self.get())->End(TaskStatus::Canceled, nullptr);
            });
        return result;
    }

protected:
    void OnDependencyEnded(detail::TaskStateBase& task) override {
        if (token_.IsCancellationRequested())
            End(TaskStatus::Canceled, nullptr);
        else if (task.status() != TaskStatus::Succeeded)
            End(task.status(), task.error());
        else if (--pending_ == 0)
            End(TaskStatus::Succeeded, nullptr);
        ReleaseProducer();
    }
    void OnDependencyAbandoned() override { ReleaseProducer(); }

private:
    void End(TaskStatus status, std::exception_ptr error) {
        if (!IsPending()) return;
        AddRef();  // resuming the awaiter may drop every other holder
        std::coroutine_handle<> waiter = Settle(status, std::move(error));
        registration_.Dispose();
        tasks_.clear();
        if (waiter) detail::Resume(waiter);
        Release();
    }

    std::vector<Task<void>> tasks_;
    CancellationToken token_;
    CancellationTokenRegistration registration_;
    size_t pending_ = 0;
};

}  // namespace

Task<void> WhenAll(std::vector<Task<void>> tasks, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    size_t pending = 0;
    for (const Task<void>& t : tasks) {
        if (!t.valid())
            return Task<void>::FromException(
                std::make_exception_ptr(std::invalid_argument("WhenAll got an empty task")));
        if (t.IsFaulted() || t.IsCanceled()) {
            auto* failed = new detail::HeapTaskState<void>();
            failed->Complete(t.status(), t.state()->error());
            return Task<void>(failed);
        }
        if (t.IsCompleted()) continue;
        ++pending;
    }
    if (pending == 0) return Task<void>::Completed();
    return (new WhenAllState(std::move(tasks), std::move(token)))->Start();
}

}  // namespace engine
