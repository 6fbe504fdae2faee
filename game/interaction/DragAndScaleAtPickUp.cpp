/*
 * Lets a finger carry an item to a drop area, resizing and turning it on the way. The start of a
 * run records the item's place, scale and rotation for the way back. A press starts the sound and
 * both tweens and hooks the updates; the release asks CheckDraggableInTarget, which sets
 * isDragSuccess and targetTrans on a hit, and then either OnDragSuccess or the way back follows.
 * ForceCompleteDrag sets the same two fields itself and joins at OnDragSuccess, which needs
 * targetTrans and snapToTargetDuration set beforehand.
 */
#include "game/interaction/DragAndScaleAtPickUp.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/interaction/GestureGlide.h"

namespace Flow::Interaction {

namespace {

// Each angle in [0, 360).
engine::Vector3 Wrapped(engine::Vector3 e) {
    // -90 becomes 270 and 725 becomes 5. A tiny negative such as -0.00001 rounds to exactly 360
    // when 360 is added, which the last test turns into 0.
    auto wrap = [](float a) {
        float w = std::fmod(a, 360.0f);
        if (w < 0) w += 360.0f;
        return w >= 360.0f ? 0.0f : w;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

}  // namespace

engine::Vector3 DragAndScaleAtPickUp::GetFingerWorldPosition(const engine::Finger& finger) const {
    float depth = std::abs(cam->WorldToScreenPoint(draggable->transform()->position()).z);
    return FingerPick::WorldPoint(finger, depth, *cam);
}

engine::Task<> DragAndScaleAtPickUp::OnInit(engine::CancellationToken token) {
    co_await GestureNode::OnInit(token);
    target->SetEnabled(false);
    originalLayerId = graphic->sortingLayerID;
}

engine::Task<> DragAndScaleAtPickUp::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
    target->SetEnabled(true);
    for (const auto& area : extraColliders)
        if (engine::Collider2D* c = area.get_or_null()) c->SetEnabled(true);
    engine::Transform& item = *draggable->transform();
    // Recorded in the space ReturnToStart glides in; the two must agree on localPosition.
    startPos = localPosition ? item.localPosition() : item.position();
    initialScale = item.localScale();
    initialRotation = Wrapped(item.eulerAngles());
}

engine::Task<> DragAndScaleAtPickUp::OnEndRun(engine::CancellationToken token) {
    co_await GestureNode::OnEndRun(token);
    // A run can end while the finger still holds the item; without this the item would go on
    // following it.
    Unhook(FingerEventKind::Update);
}

void DragAndScaleAtPickUp::OnFingerDownHandler(const engine::Finger& finger) {
    // The finger has the item now: a glide back under way would pull it away.
    returnRoutine.Stop();
    if (!PressDrag(finger, *draggable->transform(), isFingerDownInsideDraggable)) return;
    PlaySound(audioName);
    onStartDrag.Invoke();
    DoStartScaleEffect();
    DoStartRotateEffect();
    Hook(FingerEventKind::Update);
}

void DragAndScaleAtPickUp::OnFingerUpdateHandler(const engine::Finger& finger) {
    FollowOnLayer(*draggable->transform(), *graphic, draggingLayerName, finger, offset);
}

void DragAndScaleAtPickUp::OnFingerUpHandler(const engine::Finger&) {
    if (!ReleaseDrag(isFingerDownInsideDraggable, onEndDrag)) return;
    CheckDraggableInTarget();
    // The size goes back on success and on failure alike, whereas only a failed drop undoes the
    // turn.
    DoReleaseScale();
    if (isDragSuccess) {
        snapToTargetDuration = snapDuration;
        OnDragSuccess();
    } else {
        TurnTo(initialRotation);
        if (returnToStart) ReturnToStart();
    }
    ResetGraphic();
    isFingerDownInsideDraggable = false;
}

void DragAndScaleAtPickUp::CheckDraggableInTarget() {
    const engine::Vector3 p = draggable->transform()->position();
    engine::GameObject* main = target->gameObject();
    // The target comes first and the extra areas follow in list order, so where areas overlap the
    // earliest takes the drop. Each test borrows the area's z: an item at (2, 1, -3) over an area
    // at z 5 is tested at (2, 1, 5).
    if (main->activeInHierarchy())
        isDragSuccess = target->bounds().Contains({p.x, p.y, target->transform()->position().z});
    if (isDragSuccess) {
        targetTrans = target->transform();
        main->SetActive(false);
        return;
    }
    for (const auto& area : extraColliders) {
        engine::Collider2D* c = area.get_or_null();
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        if (!c->bounds().Contains({p.x, p.y, c->transform()->position().z})) continue;
        targetTrans = c->transform();
        c->gameObject()->SetActive(false);
        isDragSuccess = true;
        return;
    }
}

void DragAndScaleAtPickUp::DoStartScaleEffect() {
    // Two tweens on one scale would overwrite each other, so the running one is ended first.
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(*draggable->transform(), scaleValue, pickUpScaleDuration)
                     .SetEase(pickUpScaleEase);
}

void DragAndScaleAtPickUp::DoStartRotateEffect() {
    TurnTo(expectedRotation);
}

void DragAndScaleAtPickUp::TurnTo(const engine::Vector3& eulerAngles) {
    rotateTween.Kill();
    rotateTween = engine::Tweens::Rotate(*draggable->transform(), eulerAngles, rotationDuration,
                                         engine::RotateMode::Fast)
                      .SetEase(rotationEase);
}

void DragAndScaleAtPickUp::DoReleaseScale() {
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(*draggable->transform(), initialScale, releaseScaleDuration)
                     .SetEase(releaseUpScaleEase);
}

void DragAndScaleAtPickUp::OnDragSuccess() {
    // Listeners run before the glide starts, so a SetSnapToTargetDuration call made by one still
    // takes effect.
    onDragSuccess.Invoke();
    if (snapToTarget) SnapToTarget();
    draggable->SetEnabled(false);
}

void DragAndScaleAtPickUp::ResetGraphic() {
    RestoreSortingLayer(*graphic, originalLayerId);
}

void DragAndScaleAtPickUp::UpdateSortingLayerFollowTarget() {
    engine::Transform* area = targetTrans.get_or_null();
    if (!area) return;
    // Only the sorting order is taken, not the layer; an area without a sprite leaves the item's
    // order as it is.
    if (auto* sprite = area->gameObject()->GetComponent<engine::SpriteRenderer>())
        graphic->sortingOrder = sprite->sortingOrder;
}

void DragAndScaleAtPickUp::SnapToTarget() {
    engine::Transform* onto = targetTrans.get_or_null();
    if (!onto) return;
    StartSnap(*draggable->transform(), *onto, snapToTargetDuration, [this] {
        onSnapToTargetComplete.Invoke();
        UpdateSortingLayerFollowTarget();
    });
}

void DragAndScaleAtPickUp::ReturnToStart() {
    // The frame's return: from the release point, local or world as the level says, while
    // elapsed <= returnDuration; a new one replaces one still running.
    returnRoutine.Stop();
    Glide glide = PositionGlide(*draggable->transform(),
                                localPosition ? ReturnSpace::Local : ReturnSpace::World, startPos,
                                returnDuration);
    glide.inclusiveBound = true;
    // Keeping the handle lets the next press stop the glide.
    returnRoutine =
        engine::RoutineScheduler::Current().Start(*this, GlideRoutine(std::move(glide)));
}

void DragAndScaleAtPickUp::ForceCompleteDrag() {
    isDragSuccess = true;
    targetTrans = target->transform();
    target->gameObject()->SetActive(false);
    // There may have been no pick-up to turn the item, so the turn is started here. The start and
    // end drag events and the release scale are not part of this path.
    DoStartRotateEffect();
    snapToTargetDuration = forcedCompletedSnapDuration;
    OnDragSuccess();
    ResetGraphic();
}

}  // namespace Flow::Interaction
