#include "game/mechanics/Parallel.h"

#include <vector>

#include "engine/async/WhenAll.h"
#include "engine/core/GameObject.h"

namespace Control {

engine::Task<> Parallel::OnRunning(engine::CancellationToken token) {
    std::vector<engine::Task<>> runs;
    runs.reserve(children.size());
    // Each run goes as far as its first real wait before the next child starts.
    for (size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i].get();
        if (child->gameObject()->activeSelf()) runs.push_back(child->Run(token));
    }
    // Also settles as cancelled when a child ends under a cancelled token whose callbacks have
    // not reached this wait yet, so the outcome does not hang on the order of the callbacks.
    co_await engine::WhenAll(std::move(runs), token);
}

}  // namespace Control
