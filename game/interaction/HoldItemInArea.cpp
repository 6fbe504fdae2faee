#include "game/interaction/HoldItemInArea.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/interaction/FingerPick.h"
#include "game/interaction/HoldProgress.h"

namespace Flow::Interaction {

engine::Task<> HoldItemInArea::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    area->SetEnabled(false);
    originalLayerId = graphic->sortingLayerID;
}

engine::Task<> HoldItemInArea::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    area->SetEnabled(true);
    const engine::Transform& item = *draggable->transform();
    startPos = localPosition ? item.localPosition() : item.position();
    releaseAfterEnd = false;
}

engine::Task<> HoldItemInArea::OnEndRun(engine::CancellationToken token) {
    co_await GestureNode::OnEndRun(token);
    Unhook(FingerEventKind::Update);
    if (isFingerDownInsideDraggable) {
        Hook(FingerEventKind::Up);
        releaseAfterEnd = true;
    }
}

bool HoldItemInArea::IsDraggableInArea() const {
    return FingerPick::Contains(*area, draggable->transform()->position());
}

void HoldItemInArea::OnFingerDownHandler(const engine::Finger& finger) {
    isFingerDownInsideDraggable = PickOwnCollider(finger) == Pick::Inside;
    if (!isFingerDownInsideDraggable) return;
    // The finger has the item now: a return under way would pull it away.
    StopReturn();
    BeginFollow(*draggable->transform());
    onStartDrag.Invoke();
    SetDraggingLayer(*graphic, draggingLayerName);
    Hook(FingerEventKind::Update);
}

void HoldItemInArea::OnFingerUpdateHandler(const engine::Finger& finger) {
    if (onlyUpdateWhileMoving && finger.screenDelta().sqrMagnitude() < 1e-10f) return;
    Follow(*draggable->transform(), finger, offset);
    if (!IsDraggableInArea()) return;
    // A hold starting from nothing: at the first counted update and after every reset.
    if (engine::Mathf::Approximately(elapsedHoldingTime, std::numeric_limits<float>::denorm_min()))
        PlaySound(audioName, loop);
    elapsedHoldingTime += engine::Time::deltaTime();
    onHolding.Invoke(HoldProgress(elapsedHoldingTime, holdingDuration, true));
    if (elapsedHoldingTime >= holdingDuration) isHoldingEnough = true;
}

void HoldItemInArea::OnFingerUpHandler(const engine::Finger&) {
    StopSound(audioName);
    if (!isFingerDownInsideDraggable) return;
    if (!preserveResetOnFingerUp) elapsedHoldingTime = 0;
    // Kept time of a hold that needed none counts as the whole of it; a reset as nothing.
    onHolding.Invoke(HoldProgress(elapsedHoldingTime, holdingDuration,
                                  preserveResetOnFingerUp && isHoldingEnough));
    onEndDrag.Invoke();
    Unhook(FingerEventKind::Update);
    if (isHoldingEnough) {
        onHoldSuccess.Invoke();
        draggable->SetEnabled(false);
    } else if (returnToStart) {
        StartReturn(*draggable->transform(), startPos, returnDuration,
                    localPosition ? ReturnSpace::Local : ReturnSpace::World);
    }
    RestoreSortingLayer(*graphic, originalLayerId);
    isFingerDownInsideDraggable = false;
    // The one release an ended run waited for: nothing more to hear.
    if (releaseAfterEnd) {
        releaseAfterEnd = false;
        Unhook(FingerEventKind::Up);
    }
}

}  // namespace Flow::Interaction
