/*
 * Turns the settings of a running step into one finger script. The public entry checks the
 * preconditions once, then tries swipes, draws and sprite deletions in that order. Each solver
 * returns false without touching the finger when its step is done or cannot be played, which lets
 * the search go on to the next.
 */
#include "app/StrokeSolvers.h"

#include <algorithm>

#include "app/SolverGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/FingerDriver.h"
#include "engine/physics2d/Collider2D.h"
#include "game/interaction/DeleteSprite.h"
#include "game/interaction/Draw.h"
#include "game/interaction/Swipe.h"

namespace {

using namespace Flow::Interaction;

using solver::ScreenOf;

// 300 pixels in four frames, from the middle of the screen.
bool SolveSwipe(Swipe& node) {
    if (node.IsCompleted()) return false;
    std::optional<engine::Vector2> way = solver::ScreenWay(node.expectedDirection);
    if (!way) return false;  // never completes
    engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    engine::FingerDriver::Current().NewFinger().Down(from).MoveTo(from + *way * 300, 4).Up();
    return true;
}

// Through every waypoint's centre in list order, some frames between two, then the release.
bool SolveDraw(Draw& node) {
    if (node.IsDrawOverAllWaypoints()) return false;
    std::vector<engine::Vector2> points;
    for (const auto& waypoint : node.waypoints)
        if (waypoint.alive()) points.push_back(ScreenOf(waypoint->bounds().center));
    // With no live waypoint the node's own position stands in, so that front() below has a point
    // to return.
    if (points.empty()) points.push_back(ScreenOf(node.transform()->position()));
    auto& finger = engine::FingerDriver::Current().NewFinger().Down(points.front());
    // With a single point the loop below adds no move, so this nudge of 8 pixels and back is the
    // stroke's only movement.
    finger.MoveTo(points.front() + engine::Vector2{8, 0}, 2).MoveTo(points.front(), 2);
    for (size_t i = 1; i < points.size(); ++i) finger.MoveTo(points[i], 8);
    finger.Up();
    return true;
}

// Presses the eraser where it waits, then scrubs the erasable area row by row a brush apart,
// the brush (not the finger) on the rows, and lets go.
bool SolveDeleteSprite(DeleteSprite& node) {
    if (node.IsEnoughPercentage() || node.IsDrawing()) return false;
    engine::Collider2D* eraser = node.draggableArea.get_or_null();
    engine::Collider2D* area = node.deleteCollider2D.get_or_null();
    if (!eraser || !area || !eraser->enabled() || !node.Brush().texture()) return false;
    const engine::Bounds b = area->bounds();
    const float brushTexels =
        node.rectangleShape ? node.rectangleSize.y * 0.5f : static_cast<float>(node.size);
    // Scales brush texels to world units: an area 4 units high, a 256-texel texture and a size of
    // 32 give 4 * 32 / 256 = 0.5, hence 8 rows. The floor of one texel keeps the step above zero,
    // without which ScrubRows would never end.
    const float step = b.size().y * std::max(brushTexels, 1.0f) /
                       static_cast<float>(node.Brush().texture()->height());
    auto& finger =
        engine::FingerDriver::Current().NewFinger().Down(ScreenOf(eraser->bounds().center));
    finger.Hold(2);
    solver::ScrubRows(finger, b, step, {-node.deleteOffset.x, -node.deleteOffset.y, 0});
    finger.Hold(2).Up();
    return true;
}

template <class T>
bool SolveRunning(bool (*solve)(T&)) {
    for (T* node : engine::GameObject::FindObjectsOfType<T>())
        if (node->IsRunning() && solve(*node)) return true;
    return false;
}

}  // namespace

bool SolveStrokeSteps() {
    // ScreenOf dereferences the main camera, so it must exist before any solver runs.
    if (!engine::Camera::main() || !engine::FingerDriver::Current().idle()) return false;
    return SolveRunning(SolveSwipe) || SolveRunning(SolveDraw) || SolveRunning(SolveDeleteSprite);
}
