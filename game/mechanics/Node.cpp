/*
 * Drives a node through one initialisation and any number of runs: the public calls keep the flags
 * and await the virtual steps, whose base versions either fire a wired event or do nothing.
 */
#include "game/mechanics/Node.h"

#include <memory>

#include "engine/async/OperationCanceledException.h"

engine::Task<> Node::Init(engine::CancellationToken token) {
    if (isInitialized) co_return;
    isCompletedRun = false;
    // Set before the await, so a second Init arriving while OnInit is suspended returns at once
    // instead of initialising twice.
    isInitialized = true;
    co_await OnInit(token);
}

engine::Task<> Node::Run(engine::CancellationToken token) {
    isRunning = true;
    isCompletedRun = false;
    try {
        co_await OnBeginRun(token);
        co_await OnRunning(token);
        co_await OnEndRun(token);
    } catch (const engine::OperationCanceledException&) {
        isRunning = false;
        co_return;
    }
    isCompletedRun = true;
    isRunning = false;
}

engine::Task<> Node::OnInit(engine::CancellationToken) {
    return engine::Task<>::Completed();
}

engine::Task<> Node::OnBeginRun(engine::CancellationToken) {
    onStartRun.Invoke();
    return engine::Task<>::Completed();
}

engine::Task<> Node::OnEndRun(engine::CancellationToken) {
    onEndRun.Invoke();
    return engine::Task<>::Completed();
}
