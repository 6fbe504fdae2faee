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
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/EraserBrush.h"
#include "game/interaction/GestureNode.h"
#include "game/services/AudioContainer.h"

namespace Flow::Interaction {

// Waits for a sprite of the level to be rubbed away (a cover scratched off) or, in restore mode,
// rubbed back into colour. A press in draggableArea picks up the eraser image, which then follows
// every finger; each move whose brush point lies over deleteCollider2D paints one brush step on a
// private copy of the sprite, swept from the previous step. The run ends once the share of changed
// texels reaches expectedPercentage, when the finished picture shows at once.
//
// The counters are never reset, so a node solved once ends a later run at its first poll. The
// eraser is back on its own sorting layer at each release; its glide back stops with the node's
// object.
class DeleteSprite : public GestureNode {
public:
    // The first finger not begun over the interface presses; every finger paints and any
    // finger's release ends the stroke. draggableArea is switched on for a run and stays on.
    static inline const GestureRow kRow = [] {
        GestureRow row;
        row.down = FingerRules::FirstFingerNotStartedOverGui;
        row.update = FingerRules::AnyFinger;
        row.up = FingerRules::AnyFinger;
        row.hitCount = 10;
        row.depth = FingerDepth::OwnScreenDepth;
        row.ownSwitch = {false, true, false};
        row.returnRule.fromReleasePoint = true;
        row.returnRule.inclusiveBound = true;
        return row;
    }();

    // Editor-set.
    engine::Color deleteColor{0, 0, 0, 0};
    engine::Color restoreColor{1, 1, 1, 1};
    engine::WiredEvent<> onStartDelete;
    engine::WiredEvent<> onEndDelete;
    engine::WiredEvent<> onCompleteDelete;
    engine::Ref<engine::SpriteRenderer> graphic;
    engine::Ref<engine::Collider2D> deleteCollider2D;
    engine::Ref<engine::Collider2D> draggableArea;
    engine::Ref<engine::SpriteRenderer> eraserGraphic;
    std::string deletingLayerName = kDraggingLayerName;
    float expectedPercentage = 0;
    bool restore = false;
    bool rectangleShape = false;
    int size = 0;
    engine::Vector2 rectangleSize;
    engine::LayerMask draggableLayer;
    engine::Vector3 offset;
    engine::Vector3 deleteOffset;
    bool returnToStart = false;
    float returnDuration = 0;
    std::string audioName;
    bool loop = false;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    DeleteSprite() : GestureNode(kRow) {}

    bool IsEnoughPercentage() const { return brush.share() >= expectedPercentage; }

    // One brush step at a world point (the texel box and sweep of the brush); whether a texel
    // changed.
    bool UpdateTexture(engine::Vector2 point);
    // The finished picture on every texel.
    void UpdateFullTexture() { brush.Fill(); }

    // The private picture, its colours and counts.
    const EraserBrush& Brush() const { return brush; }
    bool IsDrawing() const { return isDrawing; }
    BrushShape Shape() const { return {rectangleShape, size, rectangleSize}; }
    engine::Vector3 StartPos() const { return startPos; }

    void OnFingerDownHandler(const engine::Finger& finger) override;
    void OnFingerUpdateHandler(const engine::Finger& finger) override;
    void OnFingerUpHandler(const engine::Finger& finger) override;

    KW_REFLECT(Flow::Interaction::DeleteSprite, GestureNode, deleteColor, restoreColor,
               onStartDelete, onEndDelete, onCompleteDelete, graphic, deleteCollider2D,
               draggableArea, eraserGraphic, deletingLayerName, expectedPercentage, restore,
               rectangleShape, size, rectangleSize, draggableLayer, offset, deleteOffset,
               returnToStart, returnDuration, audioName, loop, audioContainer)

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return draggableArea; }
    engine::LayerMask& PickMask() override { return draggableLayer; }
    bool IsDone() const override { return IsEnoughPercentage(); }
    // The event, the sound stopped, the finished picture and the glide back.
    engine::Task<> OnDone(engine::CancellationToken token) override;

    // The private copy of the sprite.
    engine::Task<> OnInit(engine::CancellationToken token) override;
    // The area's bounds, the eraser's start and the press and release handlers.
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    // Every handler unhooked.
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    void ReturnToStart();

    // Run-time state: a copy starts afresh.
    engine::Fresh<EraserBrush> brush;
    engine::Fresh<bool> isDrawing;
    engine::Fresh<int> originalLayerId;
    engine::Fresh<int> eraserLayerId;
    engine::Fresh<engine::Vector3> startPos;
    engine::Fresh<std::shared_ptr<engine::Sprite>> currentSprite;
    engine::Fresh<engine::Bounds> cachedDeleteColliderBounds;
};

}  // namespace Flow::Interaction
