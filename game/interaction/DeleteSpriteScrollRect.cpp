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
    const std::shared_ptr<engine::Sprite> shown = graphic->sprite;
    const engine::Texture2D& source = *shown->texture();
    auto copy = std::make_shared<engine::Texture2D>(source.width(), source.height());
    copy->name = source.name + " (erasable)";
    copy->filterMode = engine::FilterMode::Bilinear;
    copy->wrapMode = engine::TextureWrapMode::Clamp;
    overrideTexture = copy;
    mColors = source.GetPixels();
    initialColors.assign(mColors.begin(), mColors.end());
    originalLayerId = graphic->sortingLayerID;
    if (restore)
        std::fill(mColors.begin(), mColors.end(), deleteColor);
    else
        expectedColor = deleteColor;
    copy->SetPixels(mColors);
    copy->Apply();
    currentSprite =
        engine::Sprite::Create(copy, shown->rect(), {0.5f, 0.5f}, shown->pixelsPerUnit());
    graphic->sprite = currentSprite;
}

engine::Task<> DeleteSpriteScrollRect::OnBeginRun(engine::CancellationToken token) {
    co_await GestureNode::OnBeginRun(token);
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
    hit = engine::Physics2D::Raycast({under.x, under.y}, engine::Vector2::zero());

    engine::Vector2 brush{at.x + deleteOffset.x, at.y + deleteOffset.y};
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
    engine::Texture2D& texture = *overrideTexture;
    const int W = texture.width(), H = texture.height();
    const engine::Bounds area = deleteCollider2D->bounds();
    const engine::Vector3 extent = area.size();
    if (!(extent.x > 0) || !(extent.y > 0)) {
        // Nothing to lay the picture onto; a level with such an area is wrong, said once.
        if (!warnedEmptyArea)
            engine::Log::Warning("The erasable area of " + gameObject()->name +
                                 " has no width or height; nothing is erased");
        warnedEmptyArea = true;
        return false;
    }
    const int px = static_cast<int>((b.x - area.min().x) * W / extent.x);
    const int py = static_cast<int>((b.y - area.min().y) * H / extent.y);
    const bool stroke = isDrawing;
    const int lx = stroke ? lastPos.x : px;
    const int ly = stroke ? lastPos.y : py;
    const int x0 = std::clamp(std::min(px, lx) - size, 0, W);
    const int x1 = std::clamp(std::max(px, lx) + size, 0, W);
    const int y0 = std::clamp(std::min(py, ly) - size, 0, H);
    const int y1 = std::clamp(std::max(py, ly) + size, 0, H);
    const float dx = static_cast<float>(px - lx), dy = static_cast<float>(py - ly);
    const float length2 = dx * dx + dy * dy;
    const float radius2 = static_cast<float>(size) * static_cast<float>(size);
    // Within a stroke two equal pixels make no segment: nothing lies under the brush.
    const bool brushes = !stroke || length2 > 0;
    std::vector<engine::Color>& pixels = mColors;
    const std::vector<engine::Color>& initial = initialColors;
    const float total = static_cast<float>(W) * static_cast<float>(H);
    for (int i = x0; i < x1 && brushes; ++i) {
        for (int j = y0; j < y1; ++j) {
            float cx = static_cast<float>(px), cy = static_cast<float>(py);
            if (stroke) {
                float t = ((i - lx) * dx + (j - ly) * dy) / length2;
                t = std::clamp(t, 0.0f, 1.0f);
                cx = lx + dx * t;
                cy = ly + dy * t;
            }
            const float ex = i - cx, ey = j - cy;
            if (ex * ex + ey * ey > radius2) continue;
            const size_t k = static_cast<size_t>(j) * W + i;
            const engine::Color& goal =
                restore ? initial[k] : static_cast<const engine::Color&>(expectedColor);
            if (pixels[k] == goal) continue;
            pixels[k] = goal;
            numberPixelDeleted = numberPixelDeleted + 1;
            deletedPercentage = numberPixelDeleted / total;
        }
    }
    lastPos = engine::Vector2Int(px, py);
    texture.SetPixels({x0, y0, x1 - x0, y1 - y0}, pixels);
    texture.Apply();
    return true;
}

void DeleteSpriteScrollRect::UpdateFullTexture() {
    std::vector<engine::Color>& pixels = mColors;
    if (restore)
        pixels = initialColors;
    else
        std::fill(pixels.begin(), pixels.end(), deleteColor);
    overrideTexture->SetPixels(pixels);
    overrideTexture->Apply();
}

void DeleteSpriteScrollRect::ReturnToStart() {
    // A release while the eraser still glides back starts over from where it is.
    returnRoutine.Stop();
    draggableArea->SetEnabled(false);
    engine::Ref<DeleteSpriteScrollRect> self(this);
    auto atEnd = [self] {
        if (!self.alive()) return;
        self->draggableArea->SetEnabled(true);
        ScrollListItem::SetMasked(self->eraserGraphic.get_or_null(), true);
    };
    returnRoutine = engine::RoutineScheduler::Current().StartGlobal(
        ScrollListItem::BackToSlot(Eraser(), startPos, returnDuration, atEnd), this);
}

}  // namespace Flow::Interaction
