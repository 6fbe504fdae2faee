/*
 * Rubs a picture out, or back in, with an eraser dragged from a scrolling list. OnInit gives
 * graphic a writable copy; OnBeginRun notes the eraser's slot and hooks press and release. An
 * accepted press hooks the update handler, which waits until the finger passes the release gate,
 * then moves the eraser and paints through StrokeAt and ErasePixels. The release unhooks the
 * updates, ends the stroke and may glide the eraser back. isReleased lasts from the gate to the
 * release, isDrawing from the first step that ran.
 */
#include "game/interaction/DeleteSpriteScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/routine/RoutineScheduler.h"

namespace Flow::Interaction {

engine::RectTransform& DeleteSpriteScrollRect::Eraser() const {
    return *engine::RectTransform::Of(*eraserGraphic->gameObject());
}

engine::Vector3 DeleteSpriteScrollRect::GetFingerWorldPosition(const engine::Finger& finger) const {
    float depth = std::abs(cam->WorldToScreenPoint(draggableArea->transform()->position()).z);
    return FingerPick::WorldPoint(finger, depth, *cam);
}

engine::Task<> DeleteSpriteScrollRect::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    originalLayerId = graphic->sortingLayerID;
    currentSprite = brush.Prepare(*graphic->sprite, restore, deleteColor, engine::Color::white(),
                                  gameObject()->name);
    // The renderer must show the brush's own copy, or the erase steps would change a picture that
    // is not on screen.
    graphic->sprite = currentSprite;
}

engine::Task<> DeleteSpriteScrollRect::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    // The slot is an anchored position, as BackToSlot is given it later, and is read before a
    // press can move the eraser.
    startPos = ScrollListItem::AnchoredOf(Eraser());
    Hook(FingerEventKind::Down);
    Hook(FingerEventKind::Up);
}

engine::Task<> DeleteSpriteScrollRect::OnDone(engine::CancellationToken) {
    onCompleteDelete.Invoke();
    StopSound(audioName);
    UpdateFullTexture();
    return engine::Task<>::Completed();
}

void DeleteSpriteScrollRect::OnFingerDownHandler(const engine::Finger& finger) {
    Pick pick = PickOwnCollider(finger);
    if (pick == Pick::Missed) return;
    isFingerDownInsideDraggable = pick == Pick::Inside;
    if (!isFingerDownInsideDraggable) return;
    engine::Vector3 down = GetFingerWorldPosition(finger);
    down.z = draggableArea->transform()->position().z;
    fingerDownWorldPos = down;
    BeginFollow(*eraserGraphic->transform());
    onStartDelete.Invoke();
    Hook(FingerEventKind::Update);
}

void DeleteSpriteScrollRect::OnFingerUpdateHandler(const engine::Finger& finger) {
    if (!ScrollListItem::Moved(finger.screenDelta())) return;
    engine::Vector3 at = GetFingerWorldPosition(finger);
    at.z = draggableArea->transform()->position().z;
    fingerPos = at;
    // The gate is tested only until it is first passed; after that the eraser follows in any
    // direction until the release clears isReleased.
    if (!isReleased &&
        !ScrollListItem::PassesGate(fingerDownWorldPos, at, releasedMinDistance,
                                    static_cast<ScrollListItem::Way>(releasedDirection),
                                    finger.screenDelta()))
        return;
    // At the press's depth plus offset.z, as every dragged item of the frame.
    Follow(*eraserGraphic->transform(), finger, offset);
    fingerPos = at;

    engine::Vector2 screen = finger.screenPosition();
    engine::Vector3 under = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // A ray of zero length asks what lies at this point; the answer is kept in hit because
    // UpdateTexture tests it too.
    hit = engine::Physics2D::Raycast({under.x, under.y}, engine::Vector2::zero());

    engine::Vector2 brush{at.x + deleteOffset.x, at.y + deleteOffset.y};
    // Bounds are tested in three dimensions, so the point borrows the area's own z: with the area
    // at z 5 and deleteOffset.z 0 it is tested at 5, whatever the finger's depth.
    const float areaZ = deleteCollider2D->transform()->position().z + deleteOffset.z;
    // The step wants something under the finger; a stroke begins only with a step that ran.
    if (deleteCollider2D->bounds().Contains({brush.x, brush.y, areaZ}) &&
        hit.collider.get_or_null())
        StrokeAt(brush);
    if (!isReleased) {
        isReleased = true;
        ScrollListItem::SetOut(eraserGraphic.get_or_null(), scrollRect.get_or_null(), true);
    }
}

void DeleteSpriteScrollRect::OnFingerUpHandler(const engine::Finger&) {
    isReleased = false;
    ScrollListItem::SetScrolling(scrollRect.get_or_null(), true);
    RestoreSortingLayer(*graphic, originalLayerId);
    onEndDelete.Invoke();
    Unhook(FingerEventKind::Update);
    EndStroke();
    if (returnToStart) ReturnToStart();
}

bool DeleteSpriteScrollRect::StrokeAt(engine::Vector2 brush) {
    if (!ErasePixels(brush)) return false;
    if (!isDrawing) PlaySound(audioName, loop);
    // Set after the step, so the first step of a stroke reaches the brush with isDrawing false and
    // later ones with true, and the sound starts once per stroke.
    isDrawing = true;
    return true;
}

void DeleteSpriteScrollRect::EndStroke() {
    StopSound(audioName);
    isDrawing = false;
}

bool DeleteSpriteScrollRect::UpdateTexture(engine::Vector2 b) {
    if (!hit.collider.get_or_null()) return false;
    return ErasePixels(b);
}

bool DeleteSpriteScrollRect::ErasePixels(engine::Vector2 b) {
    const std::optional<engine::Vector2Int> p =
        brush.TexelAt(b, deleteCollider2D->bounds(), gameObject()->name);
    if (!p) return false;
    brush.Step(*p, BrushShape{false, size, {}}, isDrawing);
    return true;
}

void DeleteSpriteScrollRect::UpdateFullTexture() {
    brush.Fill();
}

void DeleteSpriteScrollRect::ReturnToStart() {
    // A release while the eraser still glides back starts over from where it is.
    returnRoutine.Stop();
    // With the area off, a press cannot pick up the eraser mid-glide; atEnd turns it on again.
    draggableArea->SetEnabled(false);
    engine::Ref<DeleteSpriteScrollRect> self(this);
    auto atEnd = [self] {
        // The routine is started globally and may outlive the node, so the callback checks before
        // it touches members.
        if (!self.alive()) return;
        self->draggableArea->SetEnabled(true);
        ScrollListItem::SetMasked(self->eraserGraphic.get_or_null(), true);
    };
    returnRoutine = engine::RoutineScheduler::Current().StartGlobal(
        ScrollListItem::BackToSlot(Eraser(), startPos, returnDuration, atEnd), this);
}

}  // namespace Flow::Interaction
