/*
 * Measures a drag from the point where it began and reads the accepted directions from level data.
 * A press stores its world point and whether the area contains it, and later updates measure
 * against that point. Directions are bits, so several can be accepted at once.
 */
#include "game/interaction/SlowSwipe.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "game/interaction/FingerPick.h"
#include "game/interaction/SwipeHeading.h"

namespace Flow::Interaction {

namespace {

SlowSwipe::Direction FlagOf(Heading heading) {
    // Indexed by the value of Heading, so the order must stay Up, Down, Left, Right.
    constexpr SlowSwipe::Direction kFlags[] = {SlowSwipe::Direction::Up, SlowSwipe::Direction::Down,
                                               SlowSwipe::Direction::Left,
                                               SlowSwipe::Direction::Right};
    return kFlags[static_cast<int>(heading)];
}

}  // namespace

bool SlowSwipe::Accepts(Direction accepted, float dx, float dy) {
    // With Up and Right accepted (2 | 16 = 18), a movement of (3, 1) heads Right and 18 & 16 is
    // non-zero. None accepts nothing.
    return (static_cast<int>(FlagOf(HeadingOf(dx, dy))) & static_cast<int>(accepted)) != 0;
}

engine::Task<> SlowSwipe::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    isInArea = false;
}

engine::Vector3 SlowSwipe::GetWorldPos(const engine::Finger& finger) const {
    engine::Vector3 p = GetFingerWorldPosition(finger);
    // Both ends of the drag take the area's z, so depth adds nothing to the distance while that z
    // stays put.
    p.z = area->transform()->position().z;
    return p;
}

void SlowSwipe::OnFingerDownHandler(const engine::Finger& finger) {
    // Forgotten first, so a press from over the interface cannot go on from an earlier one.
    isInArea = false;
    if (finger.startedOverGui()) return;
    fingerDownWorldPos = GetWorldPos(finger);
    isInArea = FingerPick::Contains(*area, fingerDownWorldPos);
}

void SlowSwipe::OnFingerUpdateHandler(const engine::Finger& finger) {
    if (isInArea) CheckCorrectDirection(finger);
}

void SlowSwipe::CheckCorrectDirection(const engine::Finger& finger) {
    engine::Vector3 d = GetWorldPos(finger) - fingerDownWorldPos;
    // Holds the squared length: for minDistance 2, a drag of (1.5, 1.5) gives 4.5 against 4 and
    // passes, the tie reading as Up.
    sqrtDistance = d.x * d.x + d.y * d.y + d.z * d.z;
    if (sqrtDistance >= minDistance * minDistance) isCompleted = Accepts(direction, d.x, d.y);
}

}  // namespace Flow::Interaction

void engine::FieldCodec<Flow::Interaction::SlowSwipe::Direction>::Read(
    Flow::Interaction::SlowSwipe::Direction& v, const engine::Json& j, engine::ReadContext& ctx) {
    using Direction = Flow::Interaction::SlowSwipe::Direction;
    auto byName = [&ctx](const engine::Json& item) {
        if (const std::string* name = engine::fieldio::StringOrNull(item))
            if (auto d = engine::EnumFromName<Direction>(*name)) return static_cast<int>(*d);
        ctx.Fail("expected None, Up, Down, Left or Right");
        return 0;
    };
    if (j.is_string()) {
        v = static_cast<Direction>(byName(j));
        return;
    }
    if (!j.is_array()) {
        int bits = engine::fieldio::ReadInt(j, ctx);
        // 30 is 2 + 4 + 8 + 16, so 18 passes while 1 or 32 fails.
        if (bits & ~30) ctx.Fail("the directions are the bits 2, 4, 8 and 16");
        v = static_cast<Direction>(bits);
        return;
    }
    int bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.Index(i);
        bits |= byName(j[i]);
    }
    v = static_cast<Direction>(bits);
}
