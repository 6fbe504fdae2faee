/*
 * Draws a line under the finger and, on release, checks whether it passed through every waypoint.
 * Updates add points to the line renderer, which is the only record of the stroke, so the release
 * must judge it before clearing it. All fingers share that one line, and drawingFingers keeps the
 * update handler hooked until the last of them lifts.
 */
#include "game/interaction/Draw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "engine/graphics/Camera.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/core/ServiceLocator.h"
#include "game/services/IAudioService.h"

namespace Flow::Interaction {

engine::Task<> Draw::OnBeginRun(engine::CancellationToken token) {
    engine::LineRenderer& line = *lineRenderer;
    line.SetPositionCount(0);
    line.startWidth = size;
    line.endWidth = size;
    line.SetSortingLayerName(drawLayer);
    co_await GestureNode::OnBeginRun(token);
}

engine::Task<> Draw::OnEndRun(engine::CancellationToken token) {
    co_await GestureNode::OnEndRun(token);
    // A finger still down when the node is done would otherwise draw, unjudged, for good.
    StopDrawing();
    // The renderer may already be destroyed when the run ends.
    if (lineRenderer.alive()) lineRenderer->SetPositionCount(0);
}

void Draw::StopDrawing() {
    drawingFingers = 0;
    Unhook(FingerEventKind::Update);
}

void Draw::OnFingerDownHandler(const engine::Finger&) {
    drawingFingers = drawingFingers + 1;
    Hook(FingerEventKind::Update);
}

void Draw::OnFingerUpdateHandler(const engine::Finger& finger) {
    // A finger that has all but stopped (a delta shorter than 0.00001) silences the sound and adds
    // no point.
    if (finger.screenDelta().sqrMagnitude() < 1e-10f) {
        StopSound(audioName);
        return;
    }
    // Asked first, so a sound already playing is not started again on each update.
    if (!ServiceLocator::Get<IAudioService>()->IsPlaying(audioName, AudioType::Sfx))
        PlaySound(audioName);
    engine::Vector3 world = finger.GetWorldPosition(0, engine::Camera::main());
    const engine::Vector3 p{world.x, world.y, 0};
    // The first point skips the distance test, because lastPoint may still belong to an earlier
    // stroke.
    if (lineRenderer->positionCount() == 0) {
        UpdatePoint(p);
        return;
    }
    const engine::Vector3 last = lastPoint;
    // Compares squares to spare a root. With a minimum of 0.1, a step of (0.03, 0.04) gives 0.0025
    // against 0.01 and is dropped.
    if ((p - last).sqrMagnitude() >= MinDistanceBetweenTwoPoints * MinDistanceBetweenTwoPoints)
        UpdatePoint(p);
}

void Draw::OnFingerUpHandler(const engine::Finger&) {
    // Stays at zero when a finger lifts after StopDrawing has reset the count.
    if (drawingFingers > 0) drawingFingers = drawingFingers - 1;
    if (drawingFingers == 0) Unhook(FingerEventKind::Update);
    isDrawOverAllWaypoints = CheckDrawOverAllWaypoints();
    lineRenderer->SetPositionCount(0);
    StopSound(audioName);
}

void Draw::UpdatePoint(const engine::Vector3& point) {
    lastPoint = point;
    engine::LineRenderer& line = *lineRenderer;
    line.SetPositionCount(line.positionCount() + 1);
    // The new point goes in the last place: with 3 points the count becomes 4 and the index is 3.
    line.SetPosition(line.positionCount() - 1, point);
}

bool Draw::CheckDrawOverAllWaypoints() const {
    // With nothing to pass through, any release counts as a full pass.
    if (waypoints.empty()) {
        engine::Log::Warning("No Waypoints found!");
        return true;
    }
    const engine::LineRenderer& line = *lineRenderer;
    const int count = line.positionCount();
    for (const auto& waypoint : waypoints) {
        const engine::Bounds box = waypoint->bounds();
        const float depth = waypoint->transform()->position().z;
        bool passed = false;
        for (int i = 0; i < count && !passed; ++i) {
            engine::Vector3 p = line.positions[static_cast<size_t>(i)];
            // Takes the waypoint's depth, so only x and y decide. Recorded points are tested, not
            // the stretches between them, and the order of the waypoints does not matter.
            p.z = depth;
            passed = box.Contains(p);
        }
        if (!passed) return false;
    }
    return true;
}

void Draw::AutoConfigLineRenderer() {
    engine::LineRenderer& line = *lineRenderer;
    line.SetPositionCount(0);
    line.numCapVertices = 90;
    line.numCornerVertices = 90;
    line.startColor = engine::Color{0, 0, 0, 1};
    line.endColor = engine::Color{0, 0, 0, 1};
    line.material = std::make_shared<engine::Material>("Sprites/Default");
}

void Draw::GenerateWaypoints() {
    // Replaces the list with two new boxes, p_1 and p_2.
    waypoints.clear();
    for (int i = 1; i <= 2; ++i) {
        auto* go = engine::GameObject::Create(engine::Format("p_{0}", i), transform());
        waypoints.push_back(go->AddComponent<engine::BoxCollider2D>());
    }
}

}  // namespace Flow::Interaction
