#pragma once

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/input/Finger.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/interaction/GestureNode.h"

namespace Flow::Interaction {

// Waits for a swipe of the first finger that started inside an area and went the given way. The
// touch input decides what is a swipe; its way is read from where the finger went down to where
// the swipe ended. The area's collider only lends its box: it is never switched.
//
// The flag is not cleared when a run begins: a completed node completes its next run at once.
class SwipeInArea : public GestureNode {
public:
    enum class Direction { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    // The first finger, wherever it went down; a swipe that ends over the interface is ignored.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFinger;
        row.swipe = FingerRules::FirstFingerNotOverGui;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Swipe};
        row.hitCount = 0;
        // The area only lends its bounds: the level leaves it as it set it.
        row.ownSwitch = {false, false, false};
        return row;
    }();

    // Editor-set.
    engine::Ref<engine::Collider2D> area;
    Direction direction = Direction::None;

    SwipeInArea() : GestureNode(kRow) {}

    bool IsCompleted() const { return isCompleted; }
    bool IsInArea() const { return isInArea; }
    // The way a screen movement by (dx, dy) goes.
    static Direction DirectionOf(float dx, float dy);

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerSwipeHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::SwipeInArea, GestureNode, area, direction)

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
    engine::LayerMask unusedMask;
};

ENGINE_ENUM_NAMES(SwipeInArea::Direction, None, Up, Down, Left, Right)

}  // namespace Flow::Interaction
