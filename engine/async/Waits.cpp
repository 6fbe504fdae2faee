/*
 * Builds frame-loop waits out of poll functions: Delay and Yield each make one, and AddWait hands
 * it to the current engine's PlayerLoop, or returns an already failed task when no engine runs.
 */
#include "engine/async/Waits.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace engine {

Task<void> detail::AddWait(PollStage stage, PollFunction poll, CancellationToken token) {
    Engine* engine = Engine::TryCurrent();
    if (!engine)
        return Task<void>::FromException(
            std::make_exception_ptr(std::logic_error("Waiting needs a running engine")));
    return engine->Get<PlayerLoop>().Add(stage, std::move(poll), std::move(token));
}

Task<void> Delay(float seconds, CancellationToken token, DelayType type) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // rejected too.
    if (!(seconds >= 0))
        return Task<void>::FromException(
            std::make_exception_ptr(std::out_of_range("Delay: seconds must not be negative")));
    Engine* engine = Engine::TryCurrent();
    // The pointer may stay null here: without an engine AddWait fails the task and the poll, which
    // dereferences it, never runs.
    const TimeState* time = engine ? &engine->time() : nullptr;
    const int startFrame = time ? time->frameCount : 0;
    float elapsed = 0;
    auto poll = [=]() mutable {
        if (time->frameCount == startFrame) return false;  // counting starts next frame
        elapsed += type == DelayType::Scaled ? time->deltaTime : time->unscaledDeltaTime;
        return elapsed >= seconds;
    };
    return detail::AddWait(PollStage::Update, std::move(poll), std::move(token));
}

Task<void> Yield(PollStage stage) {
    return detail::AddWait(stage, [] { return true; }, {});
}

}  // namespace engine
