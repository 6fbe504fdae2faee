/*
 * Starts at most one drag a call, for the first waiting step that can be played, trying
 * single-target drags before drag-outs. Each solver reads the item and area from the step, and the
 * shared geometry helpers queue the finger's path.
 */
#include "app/DropSolvers.h"

#include <algorithm>

#include "app/SolverGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/input/FingerDriver.h"
#include "engine/physics2d/Collider2D.h"
#include "game/interaction/DragOut.h"
#include "game/interaction/DragSingleTarget.h"

namespace {

using namespace Flow::Interaction;

// How far past the area's side the pivot is let go.
constexpr float kPastTheSide = 0.6f;

// Checks the item for null as well, so callers may dereference it only after this returns true.
bool Waiting(const GestureNode& node, bool done, bool dragging, const engine::Collider2D* item) {
    return node.IsRunning() && !done && !dragging && item && item->enabled();
}

bool SolveOnto(DragSingleTarget& drag) {
    engine::Collider2D* item = drag.draggable.get_or_null();
    engine::Collider2D* target = drag.target.get_or_null();
    if (!target || !Waiting(drag, drag.IsDragged(), drag.IsFingerDownInsideDraggable(), item))
        return false;
    return solver::CarryOnto(*item, *target, drag.offset);
}

// The nearest point past a side of `area` from `p`.
engine::Vector3 OutOf(const engine::Bounds& area, engine::Vector3 p) {
    const engine::Vector3 lo = area.min(), hi = area.max();
    const float left = p.x - lo.x, right = hi.x - p.x, down = p.y - lo.y, up = hi.y - p.y;
    // The minimum is one of the four values unchanged, so comparing for equality is exact. In an
    // area from 0 to 10 by 0 to 6, the point (2, 3) is 2 from the left and goes to x = -0.6. A
    // point already outside has a negative distance there and leaves by that side.
    const float nearest = std::min({left, right, down, up});
    if (nearest == left) return {lo.x - kPastTheSide, p.y, p.z};
    if (nearest == right) return {hi.x + kPastTheSide, p.y, p.z};
    if (nearest == down) return {p.x, lo.y - kPastTheSide, p.z};
    return {p.x, hi.y + kPastTheSide, p.z};
}

bool SolveOut(DragOut& drag) {
    engine::Collider2D* item = drag.draggable.get_or_null();
    engine::Collider2D* area = drag.target.get_or_null();
    if (!area || !Waiting(drag, drag.IsDragged(), drag.IsFingerDownInsideDraggable(), item))
        return false;
    return solver::CarryTo(*item, OutOf(area->bounds(), item->transform()->position()),
                           drag.offset);
}

}  // namespace

// One drag at a time: only the first finger on the screen drags.
bool SolveDropSteps() {
    // While an earlier script is still playing, a second finger would not drag, so nothing is
    // started.
    if (!engine::FingerDriver::Current().idle()) return false;
    for (auto* drag : engine::GameObject::FindObjectsOfType<DragSingleTarget>())
        if (SolveOnto(*drag)) return true;
    for (auto* drag : engine::GameObject::FindObjectsOfType<DragOut>())
        if (SolveOut(*drag)) return true;
    return false;
}
