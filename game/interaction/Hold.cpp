/*
 * Times a hold: a press inside the area hooks the update handler, updates add frame time until the
 * done flag is set for the base class's wait, and a release clears the time.
 */
#include "game/interaction/Hold.h"

#include "engine/core/Time.h"
#include "game/interaction/FingerPick.h"
#include "game/interaction/HoldProgress.h"

namespace Flow::Interaction {

void Hold::OnFingerDownHandler(const engine::Finger& finger) {
    Pick pick = PickOwnCollider(finger);
    if (pick == Pick::Missed) return;
    canHold = pick == Pick::Inside;
    if (canHold) Hook(FingerEventKind::Update);
}

void Hold::OnFingerUpdateHandler(const engine::Finger& finger) {
    canHold = FingerPick::Contains(*area, GetFingerWorldPosition(finger));
    if (!canHold) return;
    holdTime += engine::Time::deltaTime();
    OnHolding.Invoke(HoldProgress(holdTime, holdDuration, true));
    // With holdDuration 1 and frames of 0.25 seconds, the fourth update inside sets the flag.
    if (holdTime >= holdDuration) isCompletedHold = true;
}

void Hold::OnFingerUpHandler(const engine::Finger&) {
    canHold = false;
    holdTime = 0;
    OnHolding.Invoke(HoldProgress(holdTime, holdDuration, false));
    Unhook(FingerEventKind::Update);
}

engine::Task<> Hold::OnDone(engine::CancellationToken) {
    PlaySound(audioName);
    return engine::Task<>::Completed();
}

engine::Task<> Hold::OnEndRun(engine::CancellationToken token) {
    co_await GestureNode::OnEndRun(token);
    // The press hooks Update outside runHandlers, so the base class does not unhook it.
    Unhook(FingerEventKind::Update);
}

}  // namespace Flow::Interaction
