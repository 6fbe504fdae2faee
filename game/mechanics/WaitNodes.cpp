/*
 * Holds up a level's script until time has passed, nodes have completed, conditions are met,
 * objects are switched on or off, or a target is in an area. Apart from the delay, each run gives
 * WaitUntil a test to repeat at the update step, along with the token. Results for single items
 * are not remembered, so an "all" wait needs every item to pass in the same poll.
 */
#include "game/mechanics/WaitNodes.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/math/Vector3.h"
#include "game/core/EditorReference.h"

namespace Flow::Wait {

engine::Task<> WaitSecond::OnRunning(engine::CancellationToken token) {
    co_await engine::Delay(seconds, token, engine::DelayType::Scaled);
}

bool WaitNodeCompleted::IsAllNodeCompleted() const {
    // True for an empty list, so a wait on no nodes ends at the first poll.
    return std::all_of(nodes.begin(), nodes.end(),
                       [](const engine::Ref<Node>& node) { return node->IsCompletedRun(); });
}

engine::Task<> WaitNodeCompleted::OnRunning(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return IsAllNodeCompleted(); }, engine::PollStage::Update,
                               token);
}

engine::Task<> WaitAnyNodeCompleted::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    std::vector<engine::Ref<Node>> kept = nodes;
    // A node completed earlier would end the wait at its first poll, so it is dropped here. The
    // walk goes backwards because an erase shifts only entries already tested: with the second of
    // three removed, the third moves down but has been seen.
    if (removeCompletedNodeOnBeginRun) {
        // Unset entries stay: the test reports them.
        for (auto i = kept.size(); i-- > 0;)
            if (kept[i].alive() && kept[i]->IsCompletedRun()) kept.erase(kept.begin() + i);
    }
    // Replaces the node's own list, so entries dropped in one run stay gone in later ones.
    nodes = std::move(kept);
}

bool WaitAnyNodeCompleted::IsAnyNodeCompleted() const {
    // Also covers a list emptied by the pruning. Without the flag an empty list never passes, as
    // any_of is false for it.
    if (skipIfEmptyNodes && nodes.empty()) return true;
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const engine::Ref<Node>& node) { return node->IsCompletedRun(); });
}

engine::Task<> WaitAnyNodeCompleted::OnRunning(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return IsAnyNodeCompleted(); }, engine::PollStage::Update,
                               token);
}

bool WaitNumberOfNodeCompleted::IsAllNodeCompleted() const {
    auto done = std::count_if(nodes.begin(), nodes.end(),
                              [](const engine::Ref<Node>& node) { return node->IsCompletedRun(); });
    // At least, not exactly, as several nodes may finish between polls: with 2 expected, a jump
    // from 1 to 3 still passes. A number above the list's size cannot be met.
    return done >= expectedNumberNodeCompleted;
}

engine::Task<> WaitNumberOfNodeCompleted::OnRunning(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return IsAllNodeCompleted(); }, engine::PollStage::Update,
                               token);
}

bool WaitAllConditions::IsAllConditionsMet() {
    if (forceComplete) return true;
    // Stops at the first unmet condition, so those after it are not called in that poll.
    return std::all_of(conditions.begin(), conditions.end(),
                       [](const engine::Ref<Flow::Conditions::Condition>& condition) {
                           return condition->CheckCondition();
                       });
}

engine::Task<> WaitAllConditions::OnRunning(engine::CancellationToken token) {
    // Reset at each run, so the flag counts only when set during the wait; one set earlier is
    // dropped.
    forceComplete = false;
    co_await engine::WaitUntil([this] { return IsAllConditionsMet(); }, engine::PollStage::Update,
                               token);
}

bool WaitAllGameObjectsDisabled::IsAllGameObjectsDisabled() const {
    return std::all_of(gos.begin(), gos.end(),
                       [](const engine::Ref<engine::GameObject>& go) { return !go->activeSelf(); });
}

engine::Task<> WaitAllGameObjectsDisabled::OnRunning(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return IsAllGameObjectsDisabled(); },
                               engine::PollStage::Update, token);
}

// Tests the listed game objects, not nodes; an empty list passes.
bool WaitAllNodeEnabled::IsAllGameObjectsEnabled() const {
    return std::all_of(gos.begin(), gos.end(),
                       [](const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); });
}

engine::Task<> WaitAllNodeEnabled::OnRunning(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return IsAllGameObjectsEnabled(); },
                               engine::PollStage::Update, token);
}

bool IsTargetInArea(const engine::Component& owner, const engine::Ref<engine::Transform>& target,
                    const engine::Ref<engine::Collider2D>& area, bool ignoreInactiveTarget) {
    // Checked on every poll, so a target or area lost during the wait is reported too.
    RequireReference(owner, target.alive(), "target");
    RequireReference(owner, area.alive(), "area");
    if (ignoreInactiveTarget && !target->gameObject()->activeSelf()) return false;
    engine::Vector3 at = target->position();
    // Takes depth out of the test: a target at (1, 2, -5) is tested at (1, 2, 0) when the area
    // stands at z 0.
    at.z = area->transform()->position().z;
    // Compares with the collider's bounds rather than its shape, so for a circle the corners of
    // its box count as inside.
    return area->bounds().Contains(at);
}

bool WaitUntilTargetInArea::IsInArea() const {
    return IsTargetInArea(*this, target, area, ignoreInactiveTarget);
}

engine::Task<> WaitUntilTargetInArea::OnRunning(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return IsInArea(); }, engine::PollStage::Update, token);
}

}  // namespace Flow::Wait
