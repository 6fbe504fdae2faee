#pragma once

#include <optional>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/input/FingerDriver.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"

// What the headless runner's solvers share: where things are drawn and which way a swipe goes.
namespace solver {

// Where a world point is drawn, in the screen pixels the scripted finger presses.
inline engine::Vector2 ScreenOf(const engine::Vector3& world) {
    engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// Carries `item` to `to` so that, hanging `offset` from the finger, its pivot ends there.
inline bool CarryTo(const engine::Collider2D& item, const engine::Vector3& to,
                    const engine::Vector3& offset) {
    engine::FingerDriver::Current()
        .NewFinger()
        .Down(ScreenOf(item.transform()->position()))
        .MoveTo(ScreenOf(to - offset), 10)
        .Hold(2)
        .Up();
    return true;
}

// Carries `item` onto the centre of `target`.
inline bool CarryOnto(const engine::Collider2D& item, const engine::Collider2D& target,
                      const engine::Vector3& offset) {
    return CarryTo(item, target.transform()->position(), offset);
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

// Rubs a finger already down across `area`, row after row `rowStep` world units apart and
// turning at each end, as a player scrubs a picture; `shift` is added to every point the finger
// goes to (so the brush, not the finger, follows the rows). The finger stays down.
inline void ScrubRows(engine::FingerDriver::Script& finger, const engine::Bounds& area,
                      float rowStep, const engine::Vector3& shift) {
    bool leftToRight = true;
    for (float y = area.min().y + rowStep / 2; y < area.max().y; y += rowStep) {
        const float from = leftToRight ? area.min().x : area.max().x;
        const float to = leftToRight ? area.max().x : area.min().x;
        finger.MoveTo(ScreenOf(engine::Vector3{from, y, 0} + shift), 2)
            .MoveTo(ScreenOf(engine::Vector3{to, y, 0} + shift), 8);
        leftToRight = !leftToRight;
    }
}

}  // namespace solver
