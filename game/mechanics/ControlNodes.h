#pragma once
// Nodes that steer other nodes held by reference rather than as children.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/mechanics/IControlNode.h"
#include "game/mechanics/Node.h"
#include "game/mechanics/WaitNodes.h"

namespace Flow::Control {

// What ExecuteNode and LoopUntilAllNodeCompleted share: initialising the node initialises the
// executed one (once in its life, even when it also sits elsewhere in the tree), and a run of it
// is guarded so that an executed node leading straight back here fails the run, naming this
// node, instead of overflowing the stack.
class NodeExecutor : public Node, public IControlNode {
public:
    engine::Ref<Node> executedNode;

    KW_REFLECT(Flow::Control::NodeExecutor, Node, executedNode)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // One run of the executed node, whatever its object's active flag.
    engine::Task<> RunExecutedNode(engine::CancellationToken token);

private:
    // Set while the executed node's run is being started, before it first waits.
    engine::Fresh<bool> starting_;
};

// Runs the executed node and waits for it; a cancelled executed node still lets this run complete.
class ExecuteNode : public NodeExecutor {
public:
    KW_REFLECT(Flow::Control::ExecuteNode, NodeExecutor)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Re-runs the executed node until every listed node reads completed (an empty list after one
// pass), looking only between passes. A cancelled token ends the loop as a completed run. A pass
// that ended in the frame it began lets one update step go by before the next, so a node that
// never waits cannot spin inside one frame for ever.
class LoopUntilAllNodeCompleted : public NodeExecutor {
public:
    std::vector<engine::Ref<Node>> nodes;

    KW_REFLECT(Flow::Control::LoopUntilAllNodeCompleted, NodeExecutor, nodes)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    bool IsAllNodeCompleted() const;
};

// Ends a condition wait at its next poll, as if its conditions held.
class ForceWaitAllConditionsComplete : public Node, public IControlNode {
public:
    engine::Ref<Flow::Wait::WaitAllConditions> waitAllConditions;

    KW_REFLECT(Flow::Control::ForceWaitAllConditionsComplete, Node, waitAllConditions)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Flow::Control
