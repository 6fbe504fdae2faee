/*
 * Starts tweens on scene objects and, where the node's wait flag is set, suspends the run until
 * the tween ends. Otherwise the run completes while the tween plays on, and the handle kept in the
 * node lets the next run kill it before starting another. DoPath builds its path once at
 * initialisation, whereas DoSlerp samples a new arc on every run.
 */
#include "game/mechanics/FlowTweenNodes.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "engine/ui/UITweens.h"

namespace Flow::Tweening {

engine::Task<> DOFillImage::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    tween.Kill();
}

engine::Task<> DOFillImage::OnRunning(engine::CancellationToken) {
    // No kill is needed here, as OnBeginRun has already ended the previous run's tween.
    tween = engine::TweenFillAmount(*image, fillAmount, duration).SetEase(ease).SetLoops(loop);
    if (waitForCompletion) co_await engine::WaitForTween(tween);
}

engine::Task<> DOKill::OnRunning(engine::CancellationToken) {
    // Tweens are found by the object they act on, so those started by other nodes are reached too.
    engine::Tweens::KillTweensOf(source.get(), forceComplete);
    co_return;
}

engine::Task<> DOMove::OnRunning(engine::CancellationToken) {
    tween.Kill();
    // The end point is read once, so a targetTrans that moves during the tween is not followed.
    const engine::Vector3 end = useVector3 ? target : targetTrans->position();
    tween = (localMove ? engine::Tweens::MoveLocal(*obj, end, duration)
                       : engine::Tweens::Move(*obj, end, duration))
                .SetLoops(loops)
                .SetEase(ease)
                .SetSpeedBased(speedBased);
    if (waitCompleted) co_await engine::WaitForTween(tween);
}

engine::Task<> DORotate::OnRunning(engine::CancellationToken) {
    tween.Kill();
    tween = (localRotate ? engine::Tweens::RotateLocal(*obj, target, duration, rotateMode)
                         : engine::Tweens::Rotate(*obj, target, duration, rotateMode))
                .SetLoops(loops, loopType)
                .SetEase(ease)
                .SetSpeedBased(speedBased);
    if (waitCompleted) co_await engine::WaitForTween(tween);
}

engine::Task<> DOScale::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    scaleTween.Kill();
}

engine::Task<> DOScale::OnRunning(engine::CancellationToken) {
    scaleTween = engine::Tweens::Scale(*source, scaleTarget, scaleDuration)
                     .SetEase(ease)
                     .SetLoops(loops, loopType)
                     .SetOwner(this);
    if (waitForCompletion) co_await engine::WaitForTween(scaleTween);
}

void DoPath::CreatePathPoints() {
    pathPoints.clear();
    for (auto& waypoint : waypoints) pathPoints.push_back(waypoint->position());
}

engine::Task<> DoPath::OnInit(engine::CancellationToken token) {
    CreatePathPoints();
    // The path is made from the positions just collected, so a waypoint that moves later does not
    // bend it.
    path = engine::Path(pathPoints, pathType, subdivisionsXPath);
    co_await Node::OnInit(token);
}

engine::Task<> DoPath::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    // This reads the first waypoint's position at the time of the run, not the one stored in the
    // path.
    if (setTargetPositionAtFirstWaypoint && !waypoints.empty())
        target->SetPosition(waypoints.front()->position());
}

engine::Task<> DoPath::OnRunning(engine::CancellationToken) {
    tween.Kill();
    tween = engine::Tweens::MovePath(*target, path, duration, pathMode)
                .SetEase(ease)
                .SetLoops(loops, loopType);
    if (waitForCompletion) co_await engine::WaitForTween(tween);
}

void DoSlerp::InitPositions() {
    startPos = doLocal ? obj->localPosition() : obj->position();
    targetPos = useVector3 ? target : targetTrans->position();
}

void DoSlerp::EvaluateSlerpPoints() {
    points.clear();
    const engine::Vector3 centre = center->position();
    // Slerp turns vectors about the origin, so both ends are taken relative to the centre, which
    // is added back to each sample.
    const engine::Vector3 a = startPos - centre;
    const engine::Vector3 b = targetPos - centre;
    // Below 1 the steps would be no step, or go downwards for ever.
    const float step = 1.0f / static_cast<float>(std::max(numberOfWaypoints, 1));
    // The bound of 1 + step keeps the end point in: 4 waypoints give a step of 0.25 and t = 0,
    // 0.25, 0.5, 0.75 and 1, so five points.
    for (float t = 0; t < 1 + step; t += step)
        points.push_back(engine::Vector3::Slerp(a, b, t) + center->position());
}

void DoSlerp::DoTween() {
    // Samples are joined by straight segments, so numberOfWaypoints decides how round the arc
    // looks.
    engine::Path arc(points, engine::PathKind::Linear, 1);
    tween = doLocal ? engine::Tweens::MovePathLocal(*obj, arc, duration)
                    : engine::Tweens::MovePath(*obj, arc, duration);
}

void DoSlerp::SetConfig() {
    tween.SetLoops(loops, loopType).SetEase(ease).SetSpeedBased(speedBased);
}

engine::Task<> DoSlerp::OnRunning(engine::CancellationToken) {
    tween.Kill();
    InitPositions();
    EvaluateSlerpPoints();
    DoTween();
    // Must follow DoTween, which replaces the handle: settings made earlier would go to the killed
    // tween.
    SetConfig();
    if (waitCompleted) co_await engine::WaitForTween(tween);
}

}  // namespace Flow::Tweening
