#pragma once
// Waits for a set of tasks together, bound to a token:
// - ends normally when every task has succeeded (at once when there are none, or all have);
// - ends with the first failure of a task (a cancelled task counts as one), without waiting for
//   the others; tasks already over at the call are taken in list order;
// - ends cancelled as soon as the token is: at once when it already is at the call (even if every
//   task is over), synchronously inside Cancel() while waiting, and when a task ends under a
//   cancelled token whose callbacks have not reached this wait yet.
// The tasks are not stopped by it; each ends when it notices the token itself. The registration
// on the token goes as soon as the wait has ended.

#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace engine {

Task<void> WhenAll(std::vector<Task<void>> tasks, CancellationToken token = {});

}  // namespace engine
