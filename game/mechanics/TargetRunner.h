#pragma once

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "game/mechanics/Node.h"

// A drop target with a script of its own: a drag node that accepts several targets switches the
// chosen one's collider off, so it is not hit again, and then runs it. Initialising it initialises
// its runner node; running it runs that node, so a cancelled run of the runner ends quietly and
// the target's own run still completes.
class TargetRunner : public Node {
public:
    // Editor-set.
    engine::Ref<engine::Collider2D> col;
    engine::Ref<Node> runnerNode;

    void DisableCollider();
    void EnableCollider();

    KW_REFLECT(TargetRunner, Node, col, runnerNode, DisableCollider, EnableCollider)

protected:
    // A target without a runner node fails here, naming its object, rather than at the drop.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};
