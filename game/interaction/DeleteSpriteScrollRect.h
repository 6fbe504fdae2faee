#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/input/Finger.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/EraserBrush.h"
#include "game/interaction/GestureNode.h"
#include "game/interaction/ScrollListItem.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for a picture of the level to be rubbed out (or, in restore mode, rubbed back in) with
// an eraser taken out of a sideways-scrolling list. The eraser leaves its list as an item of
// DragSingleTargetScrollRect does; each finger update over the erasable area runs an erase step
// along the stroke, and the node completes once the share of changed pixels reaches
// expectedPercentage, when the whole picture is cleared (or restored) at once. The handlers stay
// hooked after the run, so the eraser still goes back into its list after the completing press.
//
// Each erase step visits only the box around its stroke segment and writes and uploads only that
// box, so its cost follows the brush and the finger's speed, not the picture's size.
class DeleteSpriteScrollRect : public GestureNode {
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    static constexpr engine::Color deleteColor{0, 0, 0, 0};

    // The first finger goes down and moves the eraser; any finger's release ends the stroke. A
    // press that started over the interface does not pick it. No collider is switched by the
    // frame, and the handlers are hooked by the node itself, for good.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotStartedOverGui;
        row.up = FingerRules::AnyFinger;
        row.hitCount = 10;
        row.ownSwitch = {false, false, false};
        row.returnRule.onNodeObject = false;
        return row;
    }();

    // Editor-set.
    engine::WiredEvent<> onStartDelete;
    engine::WiredEvent<> onEndDelete;
    engine::WiredEvent<> onCompleteDelete;
    engine::Ref<engine::SpriteRenderer> graphic;
    engine::Ref<engine::Collider2D> deleteCollider2D;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Collider2D> draggableArea;
    engine::Ref<engine::Image> eraserGraphic;
    float expectedPercentage = 0;
    int size = 0;
    bool restore = false;
    engine::LayerMask draggableLayer;
    engine::Vector3 offset;
    engine::Vector3 deleteOffset;
    bool returnToStart = false;
    float returnDuration = 0;
    float releasedMinDistance = 0;
    Direction releasedDirection = Direction::Left;
    std::string audioName;
    bool loop = false;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    DeleteSpriteScrollRect() : GestureNode(kRow) {}

    // The completion predicate: the share of changed pixels reached.
    bool IsEnoughPercentage() const { return brush.share() >= expectedPercentage; }

    // One erase step at a world point; false when it did not run (no collider under the finger,
    // or an erasable area without width or height).
    bool UpdateTexture(engine::Vector2 point);
    // The stroke's part of a finger update over the erasable area once something lies under the
    // finger: the erase step, and the stroke and its sound begun when it ran. EndStroke is the
    // release's part.
    bool StrokeAt(engine::Vector2 brush);
    void EndStroke();
    // Every pixel at its target colour, uploaded.
    void UpdateFullTexture();

    float DeletedPercentage() const { return brush.share(); }
    int NumberPixelDeleted() const { return brush.count(); }
    bool IsDrawing() const { return isDrawing; }
    bool IsReleased() const { return isReleased; }
    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    engine::Vector2Int LastPos() const { return brush.lastPos(); }
    const std::vector<engine::Color>& Pixels() const { return brush.colors(); }
    const std::shared_ptr<engine::Texture2D>& OverrideTexture() const { return brush.texture(); }

    // At the eraser's screen depth.
    engine::Vector3 GetFingerWorldPosition(const engine::Finger& finger) const override;

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::DeleteSpriteScrollRect, GestureNode, onStartDelete, onEndDelete,
               onCompleteDelete, graphic, deleteCollider2D, scrollRect, draggableArea,
               eraserGraphic, expectedPercentage, size, restore, draggableLayer, offset,
               deleteOffset, returnToStart, returnDuration, releasedMinDistance, releasedDirection,
               audioName, loop, audioContainer)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return draggableArea; }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    bool IsDone() const override { return IsEnoughPercentage(); }
    // The completion: the event, the sound stopped, the whole picture filled.
    engine::Task<> OnDone(engine::CancellationToken token) override;

    // Prepares the writable copy of the picture.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // Records the eraser's slot and hooks the down and up handlers.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;

private:
    void ReturnToStart();
    engine::RectTransform& Eraser() const;
    // The erase step once the point query found something under the finger.
    bool ErasePixels(engine::Vector2 point);

    // Run-time state: a copy starts afresh.
    engine::Fresh<bool> isDrawing;
    engine::Fresh<engine::Vector3> fingerDownWorldPos;
    engine::Fresh<engine::RaycastHit2D> hit;
    engine::Fresh<bool> isFingerDownInsideDraggable;
    engine::Fresh<EraserBrush> brush;
    engine::Fresh<int> originalLayerId;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<std::shared_ptr<engine::Sprite>> currentSprite;
    engine::Fresh<bool> isReleased;
    engine::Fresh<engine::RoutineHandle> returnRoutine;
};

ENGINE_ENUM_NAMES(DeleteSpriteScrollRect::Direction, Left, Right, Up, Down)

}  // namespace Flow::Interaction
