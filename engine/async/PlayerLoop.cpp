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
            std::vector<Hot> hot = std::move(lane.hot);
            std::vector<Wait> added = std::move(lane.added);
            lane.cold.clear();
            lane.hot.clear();
            lane.added.clear();
            any = any || !cold.empty() || !added.empty();
            cold.clear();
        }
    }
}

namespace {
// The flag of a token nothing can cancel: every wait has one to look at, so the walk tests one
// byte per wait and takes no branch around it.
constexpr bool kNeverCancelled = false;
}  // namespace

void PlayerLoop::Lane::Append(Wait&& w) {
    const bool* flag = w.token.state_ ? &w.token.state_->cancelled : &kNeverCancelled;
    hot.push_back({std::move(w.poll), flag});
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
                        lane.hot[w] = std::move(lane.hot[r]);
                        lane.cold[w] = std::move(lane.cold[r]);
                    }
                    ++w;
                }
                lane.hot.erase(lane.hot.begin() + static_cast<std::ptrdiff_t>(w), lane.hot.end());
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
    // The walk keeps one cursor; a wait's cold half is found from it only when the wait ends, and
    // the path of a wait that goes on falls straight through to the next.
    Hot* const hot = lane.hot.data();
    Hot* const end = hot + lane.hot.size();
    Cold* const cold = lane.cold.data();
    for (Hot* w = hot; w != end; ++w) {
        if (*w->cancelled) [[unlikely]] {
            End(lane, cold[w - hot], TaskStatus::Canceled);
            continue;
        }
        bool done;
        try {
            done = w->poll();
        } catch (...) {
            End(lane, cold[w - hot], TaskStatus::Faulted, std::current_exception());
            continue;
        }
        if (done) [[unlikely]]
            End(lane, cold[w - hot], TaskStatus::Succeeded);
    }
}

void PlayerLoop::End(Lane& lane, Cold& wait, TaskStatus status, std::exception_ptr error) {
    detail::Producer<void> task = std::move(wait.task);  // marks the wait as ended
    ++lane.ended;
    if (error)
        task->Fail(std::move(error));
    else
        task->Complete(status, nullptr);
}

}  // namespace engine
