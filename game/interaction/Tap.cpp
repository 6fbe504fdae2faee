#include "game/interaction/Tap.h"

#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "game/interaction/Gesture.h"

namespace Flow::Interaction {

void Tap::OnFingerTapHandler(const engine::Finger& finger) {
    if (!kTapRule.Accepts(finger)) return;
    if (!FingerPick::FirstHitIs(finger, hits, layerMask, *target)) return;
    isTapped = FingerPick::Contains(*target, GetFingerWorldPosition(finger));
    if (isTapped) Gesture::PlaySound(audioName);
}

engine::Vector3 Tap::GetFingerWorldPosition(const engine::Finger& finger) const {
    return FingerPick::WorldPoint(finger, cam->transform()->position().z, *cam);
}

void Tap::SetLayer() {
    Gesture::AssignPhysicsLayer(*target, layerMask, "Tap");
}

void Tap::OnDestroy() {
    Gesture::Unsubscribe(&engine::Touch::OnFingerTap, this, &Tap::OnFingerTapHandler);
}

engine::Task<> Tap::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    cam = engine::Camera::main();
    target->SetEnabled(false);
}

engine::Task<> Tap::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    isTapped = false;
    target->SetEnabled(true);
    Gesture::Subscribe(&engine::Touch::OnFingerTap, this, &Tap::OnFingerTapHandler);
}

engine::Task<> Tap::OnRunning(engine::CancellationToken token) {
    co_await Gesture::WaitUntilDone([this] { return IsTapped(); }, token);
}

engine::Task<> Tap::OnEndRun(engine::CancellationToken token) {
    target->SetEnabled(false);
    co_await Node::OnEndRun(token);
    Gesture::Unsubscribe(&engine::Touch::OnFingerTap, this, &Tap::OnFingerTapHandler);
}

}  // namespace Flow::Interaction
