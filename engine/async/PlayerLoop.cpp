#include "engine/async/PlayerLoop.h"

#include <algorithm>
#include <cstddef>
#include <exception>

#include "engine/async/ObjectLifetime.h"

namespace engine {

PlayerLoop::PlayerLoop(Engine& engine) : engine_(engine) {
    for (PollStage stage : {PollStage::Update, PollStage::LastUpdate, PollStage::EndOfFrame}) {
        Lane& lane = lanes_[static_cast<int>(stage)];
        lane.cancelled = [](detail::CancellationWatcher& self) {
            Lane& watching = static_cast<Lane&>(self);
            watching.Mark();
            if (watching.outer) watching.outer->cancelled(*watching.outer);
        };
        lane.hook = engine_.AddStageHook(ToFrameStage(stage), [this, &lane] { Poll(lane); });
    }
}

PlayerLoop::~PlayerLoop() {
    for (Lane& lane : lanes_) engine_.RemoveStageHook(lane.hook);
    // Dropping a wait may destroy frames whose destructors add waits; drop until none is left.
    // A wait's task goes before its predicate, as it always has.
    for (bool any = true; any;) {
        any = false;
        for (Lane& lane : lanes_) {
            std::vector<Cold> cold = std::move(lane.cold);
            std::vector<PollFunction::Call> polls = std::move(lane.polls);
            std::vector<Wait> added = std::move(lane.added);
            lane.cold.clear();
            lane.polls.clear();
            lane.added.clear();
            any = any || !cold.empty() || !added.empty();
            for (Cold& w : cold) w.task = {};
            cold.clear();
        }
    }
}

void PlayerLoop::Lane::Append(Wait&& w) {
    // Room in both lists first: the two appends below cannot fail, so the lists stay one beside
    // the other and the call never outlives its predicate.
    if (polls.size() == polls.capacity()) polls.reserve(polls.empty() ? 16 : 2 * polls.size());
    if (cold.size() == cold.capacity()) cold.reserve(polls.capacity());
    PollFunction::Owner predicate;
    polls.push_back(std::move(w.poll).Release(predicate));
    cold.push_back({std::move(predicate), std::move(w.token), std::move(w.task)});
}

void PlayerLoop::Lane::Mark() {
    if (marked) return;
    marked = true;
    for (size_t i = 0; i < polls.size(); ++i) {
        cold[i].invoke = polls[i].invoke;
        polls[i].invoke = &Recheck;
    }
}

void PlayerLoop::Lane::Unmark() {
    if (!marked) return;
    marked = false;
    for (size_t i = 0; i < polls.size(); ++i) polls[i].invoke = cold[i].invoke;
}

Task<void> PlayerLoop::Add(PollStage stage, PollFunction poll, CancellationToken token) {
    // A wait started while an object's code runs ends with that object: after its destruction the
    // poll is never called (it may read the object).
    if (const Object* owner = detail::t_runningOwner)
        token = AnyOf(std::move(token), detail::DestroyTokenOf(*owner));
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    auto* state = new detail::HeapTaskState<void>();
    Lane& lane = lanes_[static_cast<int>(stage)];
    Wait w{std::move(poll), std::move(token), detail::Producer<void>(state)};
    if (lane.polling)
        lane.added.push_back(std::move(w));
    else
        lane.Append(std::move(w));
    return Task<void>(state);
}

size_t PlayerLoop::pendingCount(PollStage stage) const {
    const Lane& lane = lanes_[static_cast<int>(stage)];
    auto pending = [](const Cold& w) { return w.task.get() != nullptr; };
    return std::count_if(lane.cold.begin(), lane.cold.end(), pending) + lane.added.size();
}

void PlayerLoop::PollOne(Lane& lane, PollFunction::Call* w) {
    bool done;
    try {
        done = w->invoke(w->data);
    } catch (...) {
        End(lane, w, TaskStatus::Faulted, std::current_exception());
        return;
    }
    if (done) [[unlikely]] {
        const bool cancelled = lane.cancelling == w;
        lane.cancelling = nullptr;
        End(lane, w, cancelled ? TaskStatus::Canceled : TaskStatus::Succeeded);
    }
}

bool PlayerLoop::Recheck(void* data) {
    // Called only from the walk of the lane that marked the entry, while it watches.
    Lane& lane = static_cast<Lane&>(*detail::cancellationWatcher);
    auto* w = reinterpret_cast<PollFunction::Call*>(static_cast<unsigned char*>(data) -
                                                    offsetof(PollFunction::Call, data));
    Cold& wait = lane.cold[static_cast<size_t>(w - lane.polls.data())];
    w->invoke = wait.invoke;
    if (wait.token.IsCancellationRequested()) {
        lane.cancelling = w;  // ended by the walk, outside the predicate's call
        return true;
    }
    return w->invoke(w->data);
}

void PlayerLoop::Poll(Lane& lane) {
    // Also when a resumed coroutine of another kind throws out of the poll.
    struct Tidy {
        Lane& lane;
        ~Tidy() {
            if (detail::cancellationWatcher == &lane) detail::cancellationWatcher = lane.outer;
            lane.Unmark();
            lane.cancelling = nullptr;
            if (lane.ended > 0) {
                size_t w = 0;
                for (size_t r = 0; r < lane.cold.size(); ++r) {
                    if (!lane.cold[r].task.get()) continue;
                    if (w != r) {
                        lane.polls[w] = std::move(lane.polls[r]);
                        lane.cold[w] = std::move(lane.cold[r]);
                    }
                    ++w;
                }
                lane.polls.erase(lane.polls.begin() + static_cast<std::ptrdiff_t>(w),
                                 lane.polls.end());
                lane.cold.erase(lane.cold.begin() + static_cast<std::ptrdiff_t>(w),
                                lane.cold.end());
            }
            lane.ended = 0;
            for (Wait& w : lane.added) lane.Append(std::move(w));
            lane.added.clear();
            lane.polling = false;
        }
    } tidy{lane};
    lane.polling = true;

    // Continuations resumed below add to `added`, never to the lane's lists: the entries stay put.
    // While no token anywhere has been cancelled since the last walk began, no wait of the lane
    // can have been, and a wait that goes on costs its predicate's call alone. After a
    // cancellation (before the walk, or in a poll or a resumption during it) every entry is
    // marked, and each looks at its token before its predicate from then on.
    const uint64_t start = detail::cancellationCount;
    if (start != lane.checkedAt) lane.Mark();
    lane.outer = detail::cancellationWatcher;
    detail::cancellationWatcher = &lane;
    PollFunction::Call* const end = lane.polls.data() + lane.polls.size();
    for (PollFunction::Call* w = lane.polls.data(); w != end; ++w) PollOne(lane, w);
    detail::cancellationWatcher = lane.outer;
    lane.Unmark();
    lane.checkedAt = start;
}

void PlayerLoop::End(Lane& lane, PollFunction::Call* poll, TaskStatus status,
                     std::exception_ptr error) {
    Cold& wait = lane.cold[static_cast<size_t>(poll - lane.polls.data())];
    detail::Producer<void> task = std::move(wait.task);  // marks the wait as ended
    ++lane.ended;
    if (error)
        task->Fail(std::move(error));
    else
        task->Complete(status, nullptr);
}

}  // namespace engine
