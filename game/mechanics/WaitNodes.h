#pragma once
// Nodes that hold a branch of the script until something is true. Each polls its test once per
// frame at the update step, from the first step after its run begins, so even a test that holds
// already ends the wait one step later, never inside the call that runs it. An unset entry makes
// the test throw, which fails the run.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "game/mechanics/Conditions.h"
#include "game/mechanics/Node.h"

namespace Flow::Control {
class ForceWaitAllConditionsComplete;
}

namespace Flow::Wait {

// Waits the seconds of scaled game time: paused play does not count. 0 ends at the next frame
// even while paused; a negative length fails the run.
class WaitSecond : public Node {
public:
    float seconds = 0;

    void Rename() {}

    KW_REFLECT(Flow::Wait::WaitSecond, Node, seconds)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Until every listed node's latest run has completed; an empty list holds.
class WaitNodeCompleted : public Node {
public:
    std::vector<engine::Ref<Node>> nodes;

    KW_REFLECT(Flow::Wait::WaitNodeCompleted, Node, nodes)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    bool IsAllNodeCompleted() const;
};

// Until one listed node reads completed. Nodes found completed when a run begins can be struck off
// for good, so only later completions count; an empty list holds only with skipIfEmptyNodes.
class WaitAnyNodeCompleted : public Node {
public:
    std::vector<engine::Ref<Node>> nodes;
    bool removeCompletedNodeOnBeginRun = false;
    bool skipIfEmptyNodes = false;

    KW_REFLECT(Flow::Wait::WaitAnyNodeCompleted, Node, nodes, removeCompletedNodeOnBeginRun,
               skipIfEmptyNodes)

protected:
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    bool IsAnyNodeCompleted() const;
};

// Until at least the expected number of listed nodes read completed.
class WaitNumberOfNodeCompleted : public Node {
public:
    std::vector<engine::Ref<Node>> nodes;
    int expectedNumberNodeCompleted = 0;

    KW_REFLECT(Flow::Wait::WaitNumberOfNodeCompleted, Node, nodes, expectedNumberNodeCompleted)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    bool IsAllNodeCompleted() const;
};

// Until every condition holds, or the wait is forced from outside while it polls. A force given
// before the run's polling starts is dropped: it belonged to an earlier run.
class WaitAllConditions : public Node {
public:
    std::vector<engine::Ref<Flow::Conditions::Condition>> conditions;

    KW_REFLECT(Flow::Wait::WaitAllConditions, Node, conditions)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    // Only the force node may end the wait from outside.
    friend class Flow::Control::ForceWaitAllConditionsComplete;
    void ForceComplete() { forceComplete = true; }

    bool IsAllConditionsMet();

    engine::Fresh<bool> forceComplete;
};

// Until every listed object is switched off by its own flag.
class WaitAllGameObjectsDisabled : public Node {
public:
    std::vector<engine::Ref<engine::GameObject>> gos;

    KW_REFLECT(Flow::Wait::WaitAllGameObjectsDisabled, Node, gos)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    bool IsAllGameObjectsDisabled() const;
};

// Until every listed object is switched on by its own flag.
class WaitAllNodeEnabled : public Node {
public:
    std::vector<engine::Ref<engine::GameObject>> gos;

    KW_REFLECT(Flow::Wait::WaitAllNodeEnabled, Node, gos)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    bool IsAllGameObjectsEnabled() const;
};

// The area test the two area waits share: only the target's x and y count, at the area's own
// depth, so a target drawn in front of the area is in it. A switched-off target can be made to
// count as outside.
bool IsTargetInArea(const engine::Component& owner, const engine::Ref<engine::Transform>& target,
                    const engine::Ref<engine::Collider2D>& area, bool ignoreInactiveTarget);

// Until the target is in the area.
class WaitUntilTargetInArea : public Node {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Collider2D> area;
    bool ignoreInactiveTarget = false;

    KW_REFLECT(Flow::Wait::WaitUntilTargetInArea, Node, target, area, ignoreInactiveTarget)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    bool IsInArea() const;
};

}  // namespace Flow::Wait
