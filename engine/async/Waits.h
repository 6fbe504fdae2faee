#pragma once
// Waits on the frame loop. Each needs a running engine (Engine::Current()); without one the
// task fails with std::logic_error. The token is looked at first at every poll, and at the call.

#include <functional>

#include "engine/async/CancellationToken.h"
#include "engine/async/PlayerLoop.h"
#include "engine/async/Task.h"

namespace engine {

enum class DelayType { Scaled, Unscaled };

// Ends at the first poll at which the predicate holds. The predicate is never called inside this
// call, so even one that holds already ends at the stage's next run; a predicate that throws
// fails the wait. Polling as PlayerLoop::Add.
Task<void> WaitUntil(std::function<bool()> predicate, PollStage stage = PollStage::Update,
                     CancellationToken token = {});
// Ends at the first poll at which the predicate no longer holds.
Task<void> WaitWhile(std::function<bool()> predicate, PollStage stage = PollStage::Update,
                     CancellationToken token = {});

// Counts `seconds` of scaled (or unscaled) frame time in single precision: at each Update-stage
// poll from the frame after the call on, the frame's delta is added, and the delay ends at the
// first poll where the sum reaches `seconds`. So 0 ends at the next frame even at time scale 0,
// and a positive delay does not advance while the time scale is 0. Negative (or NaN) seconds
// fail the task with std::out_of_range.
Task<void> Delay(float seconds, CancellationToken token = {}, DelayType type = DelayType::Scaled);

// Resumes at the next run of the stage: later in this frame if the stage is still ahead, else
// in the next frame.
Task<void> Yield(PollStage stage = PollStage::Update);

}  // namespace engine
