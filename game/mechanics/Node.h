#pragma once

#include "engine/assets/Reflection.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/events/WiredEvent.h"

// Base of every step of a level's script. A node is initialised once and then run any number of
// times; a run is three steps in a fixed order, each given the level's token. A run that is
// cancelled ends quietly: its caller sees a normal completion and looks at the token itself to
// decide whether to go on. While a run is under way it keeps the node's memory alive, so a level
// object destroyed mid-run never leaves a step touching freed memory.
class Node : public engine::Behaviour {
public:
    // Listeners set in the level's data: called at the start of every run, and at the end of
    // every run that gets through its work.
    engine::WiredEvent<> onStartRun;
    engine::WiredEvent<> onEndRun;

    // Once in the node's life: later calls return at once. A failing OnInit fails the task and
    // still counts as the node's one initialisation.
    engine::Task<> Init(engine::CancellationToken token);
    // OnBeginRun, OnRunning, OnEndRun. A cancelled step skips the rest and completes the task
    // normally; any other failure skips the rest, fails the task and leaves the node running.
    engine::Task<> Run(engine::CancellationToken token);

    // The most recent run went through all three steps.
    bool IsCompletedRun() const { return isCompletedRun; }
    bool IsInitialized() const { return isInitialized; }
    bool IsRunning() const { return isRunning; }

    KW_REFLECT(Node, engine::Behaviour, onStartRun, onEndRun)

protected:
    // Overrides await the base step first.
    virtual engine::Task<> OnInit(engine::CancellationToken token);
    // Invokes onStartRun.
    virtual engine::Task<> OnBeginRun(engine::CancellationToken token);
    // The node's own work; completing normally is the node's success.
    virtual engine::Task<> OnRunning(engine::CancellationToken token) = 0;
    // Invokes onEndRun.
    virtual engine::Task<> OnEndRun(engine::CancellationToken token);

private:
    // Run-time flags: a copy (a level instantiated from its prefab) starts afresh.
    engine::Fresh<bool> isInitialized;
    engine::Fresh<bool> isRunning;
    engine::Fresh<bool> isCompletedRun;
};
