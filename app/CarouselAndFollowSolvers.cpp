/*
 * Plays two kinds of gesture with the scripted finger: a sideways swipe on a carousel, and a slide
 * of an object lying over a tap target. Both solvers search the live scene, queue one finger
 * script for the first object that qualifies and return at once. Nothing is remembered between
 * calls: whether work remains is read afresh from the ids and positions in the scene.
 */
#include "app/CarouselAndFollowSolvers.h"

#include <cmath>

#include "app/SolverGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/input/FingerDriver.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/interaction/MoveGameObjectFollowFinger.h"
#include "game/interaction/SwipeLeftRightAndMove.h"
#include "game/interaction/Tap.h"
#include "game/levels/CheckCorrectAnswerLevel039.h"

namespace {

using solver::ScreenOf;

// Compares x and y only, and strictly, so boxes that merely share an edge do not overlap.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y &&
           b.min().y < a.max().y;
}

// A swipe step worth a swipe: waiting, its carousel at rest and showing another id than the
// first carousel of its check (or, when all agree on an id already found, the first one itself).
bool NeedsTurning(Flow::Interaction::SwipeLeftRightAndMove& swipe) {
    if (!swipe.IsRunning() || swipe.IsCompleted()) return false;
    CenterScrollViewItem* mine = swipe.centerScrollViewItem.get_or_null();
    auto* check = dynamic_cast<CheckCorrectAnswerLevel039*>(swipe.checkNode.get_or_null());
    if (!mine || !check || check->centerScrollViewItems.empty() || mine->MoveTween().IsActive())
        return false;
    CenterScrollViewItem* first = check->centerScrollViewItems.front().get_or_null();
    if (!first) return false;
    const int wanted = first->GetIdOfCenter();
    if (mine != first) return mine->GetIdOfCenter() != wanted;
    // The first carousel moves only when all agree on an id already among the correct answers. If
    // all show 2 and 2 is found, turning the first to 3 makes the others differ, and later calls
    // turn them in their turn.
    for (auto& other : check->centerScrollViewItems)
        if (other->GetIdOfCenter() != wanted) return false;
    return check->CorrectAnswers().contains(wanted);
}

}  // namespace

bool SolveCarouselSteps() {
    for (auto* swipe :
         engine::GameObject::FindObjectsOfType<Flow::Interaction::SwipeLeftRightAndMove>()) {
        if (!NeedsTurning(*swipe) || !swipe->area.alive()) continue;
        const engine::Vector3 from = swipe->area->bounds().center;
        // Half as far again as the required distance, to the left: a minDistance of 2 gives 3.1
        // units. The added 0.1 leaves the swipe some length when minDistance is 0.
        const engine::Vector3 to = from - engine::Vector3{1.5f * swipe->minDistance + 0.1f, 0, 0};
        engine::FingerDriver::Current()
            .NewFinger()
            .Down(ScreenOf(from))
            .MoveTo(ScreenOf(to), 8)
            .Hold(2)
            .Up();
        return true;
    }
    return false;
}

bool SolveFollowFingerSteps() {
    for (auto* mover : engine::GameObject::FindObjectsOfType<MoveGameObjectFollowFinger>()) {
        // A speed of 0 is passed over because the finger's travel is divided by it below.
        if (!mover->isActiveAndEnabled() || mover->IsMoving() || mover->speed == 0) continue;
        engine::BoxCollider2D* item = mover->draggable.get_or_null();
        if (!item) continue;
        const engine::Bounds box = item->bounds();
        for (auto* tap : engine::GameObject::FindObjectsOfType<Flow::Interaction::Tap>()) {
            engine::Collider2D* target = tap->target.get_or_null();
            if (!tap->IsRunning() || !target || !Overlap(box, target->bounds())) continue;
            const engine::Vector3 at = item->transform()->position();
            const engine::Vector3 aim = target->bounds().center;
            engine::Vector3 to = at;
            // Picks the bound farther from the tap target's centre, the first on a tie: with the
            // target at 1 and bounds -3 and 2, the distances are 4 and 1, so -3 wins.
            auto farther = [](float from, float a, float b) {
                return std::abs(a - from) >= std::abs(b - from) ? a : b;
            };
            if (mover->HasHorizontal())
                to.x = farther(aim.x, mover->horizontalBound.left, mover->horizontalBound.right);
            if (mover->HasVertical())
                to.y = farther(aim.y, mover->verticalBound.down, mover->verticalBound.top);
            if ((to - at).magnitude() < 0.01f) continue;
            // Pressed where no excepted collider lies in front: the centre, else a point inside.
            int except = 0;
            for (engine::LayerMask m : mover->exceptLayers) except |= m.value;
            engine::Vector3 press = box.center;
            // The offsets are shares of the box size, so 0.3 stays inside the box. If all four
            // points are covered, the last one tried is pressed.
            for (engine::Vector2 f : {engine::Vector2{0, 0}, {0, -0.3f}, {0.3f, 0}, {-0.3f, 0}}) {
                press = box.center + engine::Vector3{f.x * box.size().x, f.y * box.size().y, 0};
                if (!except || !engine::Physics2D::OverlapPoint({press.x, press.y}, except)) break;
            }
            // The object's path divided by its speed gives the finger's path: 3 units at speed 2
            // take 1.5 units of finger travel.
            const engine::Vector3 travel = (to - at) * (1.0f / mover->speed);
            engine::FingerDriver::Current()
                .NewFinger()
                .Down(ScreenOf(press))
                .MoveTo(ScreenOf(press + travel), 12)
                .Hold(2)
                .Up();
            return true;
        }
    }
    return false;
}
