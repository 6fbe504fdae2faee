#pragma once

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/interaction/GestureNode.h"

namespace Flow::Interaction {

// Waits for the first finger to go down inside an area and move, at any speed, until its
// straight-line distance from where it went down reaches minDistance world units in one of the
// accepted directions. It is judged at every update while the finger is down, so the node
// completes during the movement; a later update beyond the distance the wrong way clears the flag
// again before the next poll.
//
// The flag is not cleared when a run begins: a completed node completes its next run at once.
class SlowSwipe : public GestureNode {
public:
    // Flags: `direction` may accept several.
    enum class Direction { None = 0, Up = 2, Down = 4, Left = 8, Right = 16 };

    // The first finger; a press that started over the interface is looked at, only to forget the
    // previous press; an update over the interface is skipped. No pick: the area lends its box.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFinger;
        row.update = FingerRules::FirstFingerNotOverGui;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Update};
        row.hitCount = 0;
        return row;
    }();

    // Editor-set.
    engine::Ref<engine::Collider2D> area;
    Direction direction = Direction::None;
    float minDistance = 0;

    SlowSwipe() : GestureNode(kRow) {}

    bool IsCompleted() const { return isCompleted; }
    bool IsInArea() const { return isInArea; }
    const engine::Vector3& FingerDownWorldPos() const { return fingerDownWorldPos; }
    float SqrtDistance() const { return sqrtDistance; }

    // The finger's world point at the area's depth.
    engine::Vector3 GetWorldPos(const engine::Finger& finger) const;
    // Whether a movement by (dx, dy) goes one of the accepted ways.
    static bool Accepts(Direction accepted, float dx, float dy);

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::SlowSwipe, GestureNode, area, direction, minDistance)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return area; }
    // Nothing is picked; the editor aid's mask has nowhere else to go.
    engine::LayerMask& PickMask() override { return unusedMask; }
    bool IsDone() const override { return isCompleted; }
    // Clears isInArea: a press of an earlier run does not carry over.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;

private:
    void CheckCorrectDirection(const engine::Finger& finger);

    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isInArea;
    engine::Fresh<bool> isCompleted;
    engine::Fresh<engine::Vector3> fingerDownWorldPos;
    engine::Fresh<float> sqrtDistance;
    engine::LayerMask unusedMask;
};

constexpr SlowSwipe::Direction operator|(SlowSwipe::Direction a, SlowSwipe::Direction b) {
    return static_cast<SlowSwipe::Direction>(static_cast<int>(a) | static_cast<int>(b));
}

ENGINE_ENUM_NAMES(SlowSwipe::Direction, None, Up, Down, Left, Right)

}  // namespace Flow::Interaction

// In level files a set of directions is a list of names (["Up", "Right"]), one name, or the
// number of its bits.
template <>
struct engine::FieldCodec<Flow::Interaction::SlowSwipe::Direction> {
    static void Read(Flow::Interaction::SlowSwipe::Direction& v, const engine::Json& j,
                     engine::ReadContext& ctx);
};
