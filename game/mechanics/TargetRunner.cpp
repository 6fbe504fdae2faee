/*
 * Passes a drop target's initialisation and run on to its runner node and switches its collider.
 */
#include "game/mechanics/TargetRunner.h"

#include "game/core/EditorReference.h"

void TargetRunner::DisableCollider() {
    col->SetEnabled(false);
}

void TargetRunner::EnableCollider() {
    col->SetEnabled(true);
}

engine::Task<> TargetRunner::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    RequireReference(*this, runnerNode.alive(), "runnerNode");
    co_await runnerNode->Init(token);
}

engine::Task<> TargetRunner::OnRunning(engine::CancellationToken token) {
    // Checked again, since the node may have died since initialisation.
    RequireReference(*this, runnerNode.alive(), "runnerNode");
    co_await runnerNode->Run(token);
}
