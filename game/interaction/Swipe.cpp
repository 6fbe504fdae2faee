/*
 * Compares the heading of each reported swipe with the one expected direction and keeps the result
 * as the completion flag.
 */
#include "game/interaction/Swipe.h"

#include "game/interaction/SwipeHeading.h"

namespace Flow::Interaction {

Swipe::Direction Swipe::DirectionOf(float dx, float dy) {
    // Same order as Heading, whose value is the index: (-30, 10) is wider than steep, so it gives
    // Left.
    constexpr Direction kWays[] = {Direction::Up, Direction::Down, Direction::Left,
                                   Direction::Right};
    return kWays[static_cast<int>(HeadingOf(dx, dy))];
}

engine::Task<> Swipe::OnBeginRun(engine::CancellationToken token) {
    // Every run starts waiting; cleared before the swipe is hooked.
    isCompleted = false;
    co_await GestureNode::OnBeginRun(token);
}

void Swipe::OnFingerSwipeHandler(const engine::Finger& finger) {
    engine::Vector2 d = finger.swipeScreenDelta();
    isCompleted = DirectionOf(d.x, d.y) == expectedDirection;
}

}  // namespace Flow::Interaction
