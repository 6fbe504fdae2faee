/*
 * Lets a finger drag an eraser over a sprite and changes its texture under the eraser. OnInit
 * swaps in the sprite prepared by the brush, and the run's start and end hook and unhook the
 * finger events. A press on the node's own collider starts listening for moves; each move carries
 * the eraser and works the brush, and lifting the finger ends the stroke.
 */
#include "game/interaction/DeleteSprite.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/ScrollListItem.h"

namespace Flow::Interaction {

engine::Task<> DeleteSprite::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    originalLayerId = graphic->sortingLayerID;
    currentSprite =
        brush.Prepare(*graphic->sprite, restore, deleteColor, restoreColor, gameObject()->name);
    graphic->sprite = currentSprite;
}

engine::Task<> DeleteSprite::OnBeginRun(engine::CancellationToken token) {
    draggableArea->SetEnabled(true);
    cachedDeleteColliderBounds = deleteCollider2D->bounds();
    co_await GestureNode::OnBeginRun(token);
    // Where ReturnToStart sends the eraser, taken anew for each run.
    startPos = eraserGraphic->transform()->position();
    Hook(FingerEventKind::Down);
    Hook(FingerEventKind::Up);
}

engine::Task<> DeleteSprite::OnDone(engine::CancellationToken) {
    onCompleteDelete.Invoke();
    StopSound(audioName);
    UpdateFullTexture();
    if (returnToStart) ReturnToStart();
    return engine::Task<>::Completed();
}

engine::Task<> DeleteSprite::OnEndRun(engine::CancellationToken token) {
    co_await GestureNode::OnEndRun(token);
    Unhook(FingerEventKind::Down);
    Unhook(FingerEventKind::Up);
    // The run may end while a finger is still down, with this hook in place.
    Unhook(FingerEventKind::Update);
}

void DeleteSprite::OnFingerDownHandler(const engine::Finger& finger) {
    if (PickOwnCollider(finger) != Pick::Inside) return;
    onStartDelete.Invoke();
    // Moves are heard only after a press that began on the own collider.
    Hook(FingerEventKind::Update);
    // Saved before the next call changes the layer, so that lifting the finger can put it back.
    eraserLayerId = eraserGraphic->sortingLayerID;
    SetDraggingLayer(*eraserGraphic, deletingLayerName);
}

void DeleteSprite::OnFingerUpdateHandler(const engine::Finger& finger) {
    if (!ScrollListItem::Moved(finger.screenDelta())) return;
    cachedDeleteColliderBounds = deleteCollider2D->bounds();
    const engine::Vector3 w = GetFingerWorldPosition(finger);
    eraserGraphic->transform()->SetPosition(w + offset);
    // The eraser picture and the erasing point have separate offsets from the finger: at (2, 3)
    // with a deleteOffset of (0, 1), the brush works at (2, 4).
    const engine::Vector2 b{w.x + deleteOffset.x, w.y + deleteOffset.y};
    // Contains tests depth too, so z comes from the collider and not from the finger.
    const float z = deleteCollider2D->transform()->position().z + deleteOffset.z;
    if (!cachedDeleteColliderBounds.Contains({b.x, b.y, z})) return;
    // Comes before isDrawing is set, so the first point of a stroke inside the bounds is handled
    // with false and later ones with true.
    UpdateTexture(b);
    if (isDrawing) return;
    isDrawing = true;
    PlaySound(audioName, loop);
}

bool DeleteSprite::UpdateTexture(engine::Vector2 point) {
    const std::optional<engine::Vector2Int> p =
        brush.TexelAt(point, cachedDeleteColliderBounds, gameObject()->name);
    if (!p) return false;
    return brush.Step(*p, Shape(), isDrawing);
}

void DeleteSprite::OnFingerUpHandler(const engine::Finger&) {
    onEndDelete.Invoke();
    RestoreSortingLayer(*graphic, originalLayerId);
    // Only a press moved the eraser onto the erasing layer.
    if (IsHooked(FingerEventKind::Update)) RestoreSortingLayer(*eraserGraphic, eraserLayerId);
    // Has to follow the test above, which reads this hook as the sign of a press.
    Unhook(FingerEventKind::Update);
    StopSound(audioName);
    isDrawing = false;
    // When enough is erased, the return is left to OnDone.
    if (!IsEnoughPercentage() && returnToStart) ReturnToStart();
}

void DeleteSprite::ReturnToStart() {
    StartReturn(*eraserGraphic->transform(), startPos, returnDuration);
}

}  // namespace Flow::Interaction
