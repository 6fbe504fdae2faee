#include "engine/async/PlayerLoop.h"

#include <algorithm>
#include <exception>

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
    size_t ended = 0;
    // Also when a resumed coroutine of another kind throws out of the poll.
    struct Tidy {
        Lane& lane;
        size_t& ended;
        ~Tidy() {
            if (ended > 0)
                std::erase_if(lane.waits, [](const Wait& w) { return w.task.get() == nullptr; });
            for (Wait& w : lane.added) lane.waits.push_back(std::move(w));
            lane.added.clear();
            lane.polling = false;
        }
    } tidy{lane, ended};
    lane.polling = true;

    // Continuations resumed below add to `added`, never to `waits`: the entries stay put.
    const size_t count = lane.waits.size();
    for (size_t i = 0; i < count; ++i) {
        Wait& w = lane.waits[i];
        TaskStatus outcome = TaskStatus::Canceled;
        std::exception_ptr error;
        if (!w.token.IsCancellationRequested()) {
            try {
                if (!w.poll()) continue;
                outcome = TaskStatus::Succeeded;
            } catch (...) {
                error = std::current_exception();
                outcome = detail::TaskStateBase::StatusOf(error);
            }
        }
        detail::Producer<void> task = std::move(w.task);
        ++ended;
        task->Complete(outcome, std::move(error));
    }
}

}  // namespace engine
