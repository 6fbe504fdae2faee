#pragma once
// Waiting on a tween: ends once the tween has completed or is no longer alive (killed, released,
// its target or owner destroyed). The tween is looked at once per frame at the Update-stage polls,
// so a tween that ends at the tween stage of one frame resumes its waiter early in the next. A
// tween already gone ends the wait at once. The wait takes no cancellation token: a cancelled
// flow that waits on a tween goes on when the tween ends.

#include "engine/async/Task.h"
#include "engine/tween/Tween.h"

namespace engine {

Task<void> WaitForTween(Tween tween);

}  // namespace engine
