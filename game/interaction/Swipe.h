#pragma once

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/input/Finger.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/interaction/GestureNode.h"

namespace Flow::Interaction {

// Waits for a swipe anywhere on the screen that goes the given way. The touch input decides what
// is a swipe; its way is read from where the finger went down to where the swipe ended. Every
// accepted swipe overwrites the flag, so a wrong one after a right one in the same frame leaves
// the node waiting. Each run starts with the flag clear.
class Swipe : public GestureNode {
public:
    enum class Direction { Left = 2, Right = 4, Up = 8, Down = 16 };

    // Any finger; a swipe that ends over the interface is ignored. No collider, no pick.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.swipe = FingerRules::AnyFingerNotOverGui;
        row.runHandlers = {FingerEventKind::Swipe};
        row.hitCount = 0;
        row.ownSwitch = {false, false, false};
        return row;
    }();

    // Editor-set.
    Direction expectedDirection = Direction::Left;

    Swipe() : GestureNode(kRow) {}

    bool IsCompleted() const { return isCompleted; }
    // The way a screen movement by (dx, dy) goes.
    static Direction DirectionOf(float dx, float dy);

    void OnFingerSwipeHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::Swipe, GestureNode, expectedDirection)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return noCollider; }
    engine::LayerMask& PickMask() override { return unusedMask; }
    bool IsDone() const override { return isCompleted; }
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;

private:
    engine::Fresh<bool> isCompleted;
    engine::Ref<engine::Collider2D> noCollider;
    engine::LayerMask unusedMask;
};

ENGINE_ENUM_NAMES(Swipe::Direction, Left, Right, Up, Down)

}  // namespace Flow::Interaction
