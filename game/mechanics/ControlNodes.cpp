/*
 * Drives nodes held by reference. ExecuteNode makes one guarded pass through RunExecutedNode,
 * while LoopUntilAllNodeCompleted repeats such passes and reads the listed nodes after each.
 * ForceWaitAllConditionsComplete runs nothing and only signals its wait node.
 */
#include "game/mechanics/ControlNodes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/EditorReference.h"

namespace Flow::Control {

engine::Task<> NodeExecutor::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    RequireReference(*this, executedNode.alive(), "executedNode");
    co_await executedNode->Init(token);
}

engine::Task<> NodeExecutor::RunExecutedNode(engine::CancellationToken token) {
    if (starting_)
        throw std::logic_error(gameObject()->name +
                               " runs itself again before anything waits: a loop with no end");
    RequireReference(*this, executedNode.alive(), "executedNode");
    // The flag covers just the call to Run, up to its first suspension, and is down again before
    // the await. A chain that returns here after a real wait is therefore allowed.
    starting_ = true;
    engine::Task<> run = executedNode->Run(token);
    starting_ = false;
    co_await std::move(run);
}

engine::Task<> ExecuteNode::OnRunning(engine::CancellationToken token) {
    co_await RunExecutedNode(token);
}

bool LoopUntilAllNodeCompleted::IsAllNodeCompleted() const {
    return std::all_of(nodes.begin(), nodes.end(),
                       [](const engine::Ref<Node>& node) { return node->IsCompletedRun(); });
}

engine::Task<> LoopUntilAllNodeCompleted::OnRunning(engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        const int frame = engine::Time::frameCount();
        co_await RunExecutedNode(token);
        if (IsAllNodeCompleted()) break;
        if (engine::Time::frameCount() != frame) continue;
        bool cancelled = false;
        try {
            // The predicate is true at once, so this waits only for the next Update poll.
            co_await engine::WaitUntil([] { return true; }, engine::PollStage::Update, token);
        } catch (const engine::OperationCanceledException&) {
            // Catching the exception here lets OnRunning return normally instead of passing the
            // cancellation on.
            cancelled = true;
        }
        if (cancelled) break;
    }
}

engine::Task<> ForceWaitAllConditionsComplete::OnRunning(engine::CancellationToken) {
    RequireReference(*this, waitAllConditions.alive(), "waitAllConditions");
    waitAllConditions->ForceComplete();
    co_return;
}

}  // namespace Flow::Control
