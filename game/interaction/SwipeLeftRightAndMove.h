#pragma once

#include <memory>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/interaction/GestureNode.h"
#include "game/mechanics/CenterScrollViewItem.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for one sideways swipe of the first finger that went down inside its area, turns its
// carousel one step the way of the finger (a swipe to the right brings the left neighbour to the
// middle), then runs the check node. The swipe counts while the finger moves: once it is
// minDistance from where it went down, further sideways than up or down.
//
// The carousel is checked when the node is initialised, so a carousel that cannot turn fails the
// level's start, not a swipe.
class SwipeLeftRightAndMove : public GestureNode {
public:
    // The first finger: a press begun over the interface is not heard (the last press's area
    // and down point stay), an update over the interface is skipped. No pick: the area lends its
    // box, on only while a run is under way.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotStartedOverGui;
        row.update = FingerRules::FirstFingerNotOverGui;
        row.runHandlers = {FingerEventKind::Down, FingerEventKind::Update};
        row.hitCount = 0;
        return row;
    }();

    // Editor-set.
    engine::Ref<engine::Collider2D> area;
    float minDistance = 0;
    engine::Ref<CenterScrollViewItem> centerScrollViewItem;
    engine::Ref<Node> checkNode;
    std::string audioName;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    SwipeLeftRightAndMove() : GestureNode(kRow) {}

    bool IsCompleted() const { return isCompleted; }
    bool IsInArea() const { return isInArea; }
    bool IsSwipeRight() const { return isSwipeRight; }
    const engine::Vector3& FingerDownWorldPos() const { return fingerDownWorldPos; }

    // The finger's world point at the camera's own z, at the area's depth.
    engine::Vector3 GetWorldPos(const engine::Finger& finger) const;
    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void CheckCorrectDirection(const engine::Finger& finger);

    KW_REFLECT(Flow::Interaction::SwipeLeftRightAndMove, GestureNode, area, minDistance,
               centerScrollViewItem, checkNode, audioName, audioContainer)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return area; }
    engine::LayerMask& PickMask() override { return unusedMask; }
    bool IsDone() const override { return isCompleted; }
    // Also checks the carousel and initialises the check node.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // Clears the flags.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    // The sound, the carousel's move, then the check.
    engine::Task<> OnDone(engine::CancellationToken token) override;

private:
    engine::Fresh<bool> isInArea;
    engine::Fresh<bool> isCompleted;
    engine::Fresh<bool> isSwipeRight;
    engine::Fresh<engine::Vector3> fingerDownWorldPos;
    engine::LayerMask unusedMask;
};

}  // namespace Flow::Interaction
