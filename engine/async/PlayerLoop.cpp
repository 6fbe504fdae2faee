#include "engine/async/PlayerLoop.h"

#include <algorithm>
#include <exception>

#include "engine/async/ObjectLifetime.h"

namespace engine {

PlayerLoop::PlayerLoop(Engine& engine) : engine_(engine) {
    for (PollStage stage : {PollStage::Update, PollStage::LastUpdate, PollStage::EndOfFrame}) {
        Lane& lane = lanes_[static_cast<int>(stage)];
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
            std::vector<std::function<bool()>> polls = std::move(lane.polls);
            std::vector<Wait> added = std::move(lane.added);
            lane.cold.clear();
            lane.polls.clear();
            lane.added.clear();
            any = any || !cold.empty() || !added.empty();
            cold.clear();
        }
    }
}

void PlayerLoop::Lane::Append(Wait&& w) {
    polls.push_back(std::move(w.poll));
    cold.push_back({std::move(w.token), std::move(w.task)});
}

Task<void> PlayerLoop::Add(PollStage stage, std::function<bool()> poll, CancellationToken token) {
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

void PlayerLoop::PollOne(Lane& lane, const std::function<bool()>* w) {
    bool done;
    try {
        done = (*w)();
    } catch (...) {
        End(lane, w, TaskStatus::Faulted, std::current_exception());
        return;
    }
    if (done) [[unlikely]]
        End(lane, w, TaskStatus::Succeeded);
}

void PlayerLoop::Poll(Lane& lane) {
    // Also when a resumed coroutine of another kind throws out of the poll.
    struct Tidy {
        Lane& lane;
        ~Tidy() {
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
    // can have been, and a wait that goes on costs its predicate and one look at the count; from
    // the first change of the count on (before the walk or inside a poll) each token is looked at.
    const std::function<bool()>* w = lane.polls.data();
    const std::function<bool()>* const end = w + lane.polls.size();
    const uint64_t start = detail::cancellationCount;
    if (start == lane.checkedAt) {
        for (; w != end; ++w) {
            if (detail::cancellationCount != start) [[unlikely]]
                break;
            PollOne(lane, w);
        }
    }
    for (; w != end; ++w) {
        if (lane.cold[static_cast<size_t>(w - lane.polls.data())].token.IsCancellationRequested()) {
            End(lane, w, TaskStatus::Canceled);
            continue;
        }
        PollOne(lane, w);
    }
    lane.checkedAt = start;
}

void PlayerLoop::End(Lane& lane, const std::function<bool()>* poll, TaskStatus status,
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
