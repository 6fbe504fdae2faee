#pragma once

namespace Flow::Interaction {

// Which way a movement points, by its larger component. A movement as steep as it is wide reads
// as vertical: up unless it goes down.
// In this order: the nodes map it onto their own directions by position.
enum class Heading { Up, Down, Left, Right };

inline Heading HeadingOf(float dx, float dy) {
    float ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    if (ax > ay) return dx >= 0 ? Heading::Right : Heading::Left;
    return dy >= 0 ? Heading::Up : Heading::Down;
}

}  // namespace Flow::Interaction
