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
    for (bool any = true; any;) {
        any = false;
        for (Lane& lane : lanes_) {
            std::vector<Wait> waits = std::move(lane.waits);
            std::vector<Wait> added = std::move(lane.added);
            lane.waits.clear();
            lane.added.clear();
            any = any || !waits.empty() || !added.empty();
        }
    }
}

Task<void> PlayerLoop::Add(PollStage stage, std::function<bool()> poll, CancellationToken token) {
    // A wait started while an object's code runs ends with that object: after its destruction the
    // poll is never called (it may read the object).
    if (const Object* owner = detail::t_runningOwner)
        token = AnyOf(std::move(token), detail::DestroyTokenOf(*owner));
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    auto* state = new detail::HeapTaskState<void>();
    Lane& lane = lanes_[static_cast<int>(stage)];
    (lane.polling ? lane.added : lane.waits)
        .push_back({std::move(poll), std::move(token), detail::Producer<void>(state)});
    return Task<void>(state);
}

size_t PlayerLoop::pendingCount(PollStage stage) const {
    const Lane& lane = lanes_[static_cast<int>(stage)];
    auto pending = [](const Wait& w) { return w.task.get() != nullptr; };
    return std::count_if(lane.waits.begin(), lane.waits.end(), pending) + lane.added.size();
}

void PlayerLoop::Poll(Lane& lane) {
    // Also when a resumed coroutine of another kind throws out of the poll.
    struct Tidy {
        Lane& lane;
        ~Tidy() {
            if (lane.ended > 0)
                std::erase_if(lane.waits, [](const Wait& w) { return w.task.get() == nullptr; });
            lane.ended = 0;
            for (Wait& w : lane.added) lane.waits.push_back(std::move(w));
            lane.added.clear();
            lane.polling = false;
        }
    } tidy{lane};
    lane.polling = true;

    // Continuations resumed below add to `added`, never to `waits`: the entries stay put.
    Wait* const waits = lane.waits.data();
    const size_t count = lane.waits.size();
    for (size_t i = 0; i < count; ++i) {
        Wait& w = waits[i];
        if (w.token.IsCancellationRequested()) {
            End(lane, w, TaskStatus::Canceled);
            continue;
        }
        try {
            if (!w.poll()) continue;
        } catch (...) {
            End(lane, w, TaskStatus::Faulted, std::current_exception());
            continue;
        }
        End(lane, w, TaskStatus::Succeeded);
    }
}

void PlayerLoop::End(Lane& lane, Wait& wait, TaskStatus status, std::exception_ptr error) {
    detail::Producer<void> task = std::move(wait.task);  // marks the wait as ended
    ++lane.ended;
    if (error)
        task->Fail(std::move(error));
    else
        task->Complete(status, nullptr);
}

}  // namespace engine
