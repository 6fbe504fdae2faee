#pragma once

#include <optional>

#include "engine/graphics/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// What the headless runner's solvers share: where things are drawn and which way a swipe goes.
namespace solver {

// Where a world point is drawn, in the screen pixels the scripted finger presses.
inline engine::Vector2 ScreenOf(const engine::Vector3& world) {
    engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// The unit step on the screen of a swipe's direction; none for a direction no swipe can take.
template <class Direction>
std::optional<engine::Vector2> ScreenWay(Direction direction) {
    if (direction == Direction::Up) return engine::Vector2{0, 1};
    if (direction == Direction::Down) return engine::Vector2{0, -1};
    if (direction == Direction::Left) return engine::Vector2{-1, 0};
    if (direction == Direction::Right) return engine::Vector2{1, 0};
    return std::nullopt;
}

}  // namespace solver
