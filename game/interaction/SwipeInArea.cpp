/*
 * Links two finger events: the press decides whether the area was hit, and the swipe that follows
 * is judged only if it was.
 */
#include "game/interaction/SwipeInArea.h"

#include "game/interaction/FingerPick.h"
#include "game/interaction/SwipeHeading.h"

namespace Flow::Interaction {

SwipeInArea::Direction SwipeInArea::DirectionOf(float dx, float dy) {
    constexpr Direction kWays[] = {Direction::Up, Direction::Down, Direction::Left,
                                   Direction::Right};
    return kWays[static_cast<int>(HeadingOf(dx, dy))];
}

engine::Task<> SwipeInArea::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    // A finger already down when the run begins has to press again before its swipe counts.
    isInArea = false;
}

void SwipeInArea::OnFingerDownHandler(const engine::Finger& finger) {
    isInArea = FingerPick::Contains(*area, GetFingerWorldPosition(finger));
}

void SwipeInArea::OnFingerSwipeHandler(const engine::Finger& finger) {
    if (isInArea) CheckCorrectDirection(finger);
}

void SwipeInArea::CheckCorrectDirection(const engine::Finger& finger) {
    engine::Vector2 d = finger.swipeScreenDelta();
    // DirectionOf yields one of four ways, so a node set to None matches no swipe.
    isCompleted = DirectionOf(d.x, d.y) == direction;
}

}  // namespace Flow::Interaction
