/*
 * Runs the active children in order, awaiting each to its end before looking at the next.
 */
#include "game/mechanics/Sequence.h"

#include "engine/core/GameObject.h"

namespace Control {

engine::Task<> Sequence::OnRunning(engine::CancellationToken token) {
    for (size_t i = 0; i < children.size(); ++i) {
        // A cancelled child's Run completes normally, so the token is the only sign that the loop
        // must stop.
        if (token.IsCancellationRequested()) break;
        Node* child = children[i].get();
        if (!child->gameObject()->activeSelf()) continue;
        co_await child->Run(token);
    }
}

}  // namespace Control
