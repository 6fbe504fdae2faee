/*
 * Turns a tween's end into a task by polling a captured copy of the handle, not the caller's.
 */
#include "engine/tween/WaitForTween.h"

#include "engine/async/Waits.h"

namespace engine {

Task<void> WaitForTween(Tween tween) {
    if (!tween.IsActive() || tween.IsComplete()) return Task<void>::Completed();
    return WaitUntil([tween] { return !tween.IsActive() || tween.IsComplete(); },
                     PollStage::Update);
}

}  // namespace engine
