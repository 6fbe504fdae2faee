#include "app/HoldAndSwipeSolvers.h"

#include <algorithm>
#include <cmath>

#include "app/SolverGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/FingerDriver.h"
#include "engine/physics2d/Collider2D.h"
#include "game/interaction/Hold.h"
#include "game/interaction/HoldItemInArea.h"
#include "game/interaction/SequenceTap.h"
#include "game/interaction/SlowSwipe.h"
#include "game/interaction/SwipeInArea.h"

namespace {

using namespace Flow::Interaction;

constexpr float kFrame = 1.0f / 60.0f;
// Frames a hold is kept beyond its time, so the count surely gets there.
constexpr int kSpareFrames = 10;

using solver::ScreenOf;

engine::Vector3 CentreOf(const engine::Collider2D& col) {
    return col.bounds().center;
}

int FramesFor(float seconds) {
    return std::max(0, static_cast<int>(std::ceil(seconds / kFrame))) + kSpareFrames;
}

engine::FingerDriver::Script& NewFinger() {
    return engine::FingerDriver::Current().NewFinger();
}

// Holds still on the area's centre for the time.
bool SolveHold(Hold& hold) {
    if (hold.IsCompleted() || !hold.area.alive()) return false;
    NewFinger().Down(ScreenOf(CentreOf(*hold.area))).Hold(FramesFor(hold.holdDuration)).Up();
    return true;
}

// Carries the item so that it lies on the area's centre, and holds it there for the time.
bool SolveHoldItem(HoldItemInArea& node) {
    if (node.IsHoldingEnough() || node.IsFingerDownInsideDraggable()) return false;
    if (!node.area.alive() || !node.draggable.alive() || !node.draggable->enabled()) return false;
    engine::Vector3 to = CentreOf(*node.area) - node.offset;
    NewFinger()
        .Down(ScreenOf(CentreOf(*node.draggable)))
        .MoveTo(ScreenOf(to), 20)
        .Hold(FramesFor(node.holdingDuration))
        .Up();
    return true;
}

// Taps the target as often as needed, a tap every two frames.
bool SolveSequenceTap(SequenceTap& node) {
    if (node.IsTapped() || !node.target.alive()) return false;
    engine::Vector2 at = ScreenOf(CentreOf(*node.target));
    auto& finger = NewFinger();
    for (int i = 0; i < std::max(1, node.requiredTap); ++i) finger.Down(at).Up();
    return true;
}

// Moves from the area's centre a little beyond the distance, the first accepted way.
bool SolveSlowSwipe(SlowSwipe& node) {
    if (node.IsCompleted() || !node.area.alive()) return false;
    int ways = static_cast<int>(node.direction);
    engine::Vector3 way;
    if (ways & static_cast<int>(SlowSwipe::Direction::Up))
        way = {0, 1, 0};
    else if (ways & static_cast<int>(SlowSwipe::Direction::Down))
        way = {0, -1, 0};
    else if (ways & static_cast<int>(SlowSwipe::Direction::Left))
        way = {-1, 0, 0};
    else if (ways & static_cast<int>(SlowSwipe::Direction::Right))
        way = {1, 0, 0};
    else
        return false;  // nothing is accepted
    engine::Vector3 from = CentreOf(*node.area);
    float distance = std::max(node.minDistance, 0.0f) * 1.1f + 0.05f;
    NewFinger().Down(ScreenOf(from)).MoveTo(ScreenOf(from + way * distance), 30).Hold(2).Up();
    return true;
}

// A quick swipe of 300 pixels from the area's centre the asked way.
bool SolveSwipeInArea(SwipeInArea& node) {
    if (node.IsCompleted() || !node.area.alive()) return false;
    std::optional<engine::Vector2> way = solver::ScreenWay(node.direction);
    if (!way) return false;  // never completes
    engine::Vector2 from = ScreenOf(CentreOf(*node.area));
    NewFinger().Down(from).MoveTo(from + *way * 300, 4).Up();
    return true;
}

template <class T>
bool SolveRunning(bool (*solve)(T&)) {
    for (T* node : engine::GameObject::FindObjectsOfType<T>())
        if (node->IsRunning() && solve(*node)) return true;
    return false;
}

}  // namespace

bool SolveHoldAndSwipeSteps() {
    if (!engine::Camera::main() || !engine::FingerDriver::Current().idle()) return false;
    return SolveRunning(SolveHold) || SolveRunning(SolveHoldItem) ||
           SolveRunning(SolveSequenceTap) || SolveRunning(SolveSlowSwipe) ||
           SolveRunning(SolveSwipeInArea);
}
