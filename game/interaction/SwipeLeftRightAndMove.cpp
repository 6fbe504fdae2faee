/*
 * Turns a sideways drag into one carousel step. The press fixes the starting point, updates
 * measure from it until the drag is long and flat enough, and OnDone then reads the side that was
 * stored to choose the step. The carousel move is awaited before the check node runs.
 */
#include "game/interaction/SwipeLeftRightAndMove.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/interaction/FingerPick.h"

namespace Flow::Interaction {

engine::Task<> SwipeLeftRightAndMove::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    centerScrollViewItem->Validate();
    co_await checkNode->Init(token);
}

engine::Task<> SwipeLeftRightAndMove::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    isInArea = false;
    isCompleted = false;
    isSwipeRight = false;
}

engine::Vector3 SwipeLeftRightAndMove::GetWorldPos(const engine::Finger& finger) const {
    engine::Vector3 p = GetFingerWorldPosition(finger);
    p.z = area->transform()->position().z;
    return p;
}

void SwipeLeftRightAndMove::OnFingerDownHandler(const engine::Finger& finger) {
    fingerDownWorldPos = GetWorldPos(finger);
    isInArea = FingerPick::Contains(*area, fingerDownWorldPos);
}

void SwipeLeftRightAndMove::OnFingerUpdateHandler(const engine::Finger& finger) {
    if (isInArea) CheckCorrectDirection(finger);
}

void SwipeLeftRightAndMove::CheckCorrectDirection(const engine::Finger& finger) {
    const engine::Vector3 d = GetWorldPos(finger) - fingerDownWorldPos;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    // With minDistance 2, a drag of (2, 2) is long enough (8 against 4) but not sideways; dragging
    // on to (3, 2) completes it. Nothing here clears the flag again, though a later update may
    // still change the side.
    if (squared >= minDistance * minDistance && std::abs(d.x) > std::abs(d.y)) {
        isCompleted = true;
        isSwipeRight = d.x >= 0;
    }
}

engine::Task<> SwipeLeftRightAndMove::OnDone(engine::CancellationToken token) {
    PlaySound(audioName);
    if (isSwipeRight)
        co_await centerScrollViewItem->MovePrev();
    else
        co_await centerScrollViewItem->MoveNext();
    // Comes after the awaited move, so the check starts once the carousel's step has finished.
    co_await checkNode->Run(token);
}

}  // namespace Flow::Interaction
