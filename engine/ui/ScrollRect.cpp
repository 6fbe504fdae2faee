/*
 * Scrolls by moving the content's transform; the scroll position is worked out from the rectangles
 * on demand, and the drag flag is the only scrolling state kept here. Drags, wheel steps and the
 * setters each become a move in the viewport's space and go through MoveContent, which limits it,
 * applies it and raises the event. Bounds measures afresh for each query and move; with no content
 * it fails, so reads give zero and moves do nothing.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get_or_null()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::Bounds(Rect& contentRect, Rect& viewRect) const {
    RectTransform* c = content.get_or_null();
    RectTransform* v = View();
    if (!c || !v) return false;
    viewRect = v->rect();
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (const Vector3& w : c->GetWorldCorners()) {
        // Corners are compared in the viewport's space, so content rotated or scaled against it
        // still gets an upright enclosing box.
        Vector3 p = v->InverseTransformPoint(w);
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    contentRect = Rect::MinMax(xMin, yMin, xMax, yMax);
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect cr, vr;
    if (!Bounds(cr, vr)) return Vector2::zero();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        float hidden = cSize - vSize;
        if (hidden <= 1e-4f) return 0.0f;
        // Content from -50 to 250 in a viewport from 0 to 100 hides 200 units and reads 50 / 200 =
        // 0.25.
        return (vMin - cMin) / hidden;
    };
    return {axis(cr.xMin(), cr.width, vr.xMin(), vr.width),
            axis(cr.yMin(), cr.height, vr.yMin(), vr.height)};
}

void ScrollRect::SetAxis(int axis, float value) {
    Rect cr, vr;
    if (!Bounds(cr, vr)) return;
    float cMin = axis == 0 ? cr.xMin() : cr.yMin();
    float vMin = axis == 0 ? vr.xMin() : vr.yMin();
    float hidden = axis == 0 ? cr.width - vr.width : cr.height - vr.height;
    if (hidden <= 1e-4f) return;
    float target = vMin - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vector2 delta = axis == 0 ? Vector2(target - cMin, 0) : Vector2(0, target - cMin);
    // The axis is passed as on, so code can scroll along one that is switched off for drags and
    // the wheel.
    MoveContent(delta, axis == 0, axis == 1);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetAxis(0, value.x);
    SetAxis(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetAxis(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetAxis(1, value);
}

void ScrollRect::MoveContent(Vector2 delta, bool alongX, bool alongY) {
    Rect cr, vr;
    if (!Bounds(cr, vr)) return;
    // Keep the content covering the viewport: its edges stop at the viewport's.
    auto limit = [](float d, float cMin, float cMax, float vMin, float vMax) {
        if (cMax - cMin <= vMax - vMin) return 0.0f;
        // Content 0 to 300 in a viewport 0 to 100 gives lo = -200 and hi = 0; lo stays below hi
        // because the content is the larger.
        float lo = vMax - cMax, hi = vMin - cMin;  // the allowed moves
        return std::clamp(d, lo, hi);
    };
    float dx = alongX ? limit(delta.x, cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax()) : 0.0f;
    float dy = alongY ? limit(delta.y, cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax()) : 0.0f;
    if (dx == 0 && dy == 0) return;
    RectTransform* c = content.get();
    RectTransform* v = View();
    // The move in the viewport's space, as a move of the content's position in its parent's.
    Vector3 from = v->TransformPoint({0, 0, 0});
    // Subtracting the two transformed points cancels the viewport's position, leaving its rotation
    // and scale applied to the move.
    Vector3 to = v->TransformPoint({dx, dy, 0});
    Vector3 world = c->position() + (to - from);
    c->SetPosition(world);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = isActiveAndEnabled();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    RectTransform* v = View();
    if (!v) return;
    const Canvas* canvas = Canvas::Find(gameObject());
    const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    Vector2 a, b;
    // Both ends of the step are projected; if either fails, the step is dropped.
    if (!v->ScreenPointToLocalPoint(data.position - data.delta, camera, a) ||
        !v->ScreenPointToLocalPoint(data.position, camera, b))
        return;
    MoveContent(b - a, horizontal, vertical);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!isActiveAndEnabled() || dragging_) return;
    Vector2 steps = data.scrollDelta;
    // One axis only: the wheel's turn goes to the axis the view scrolls along.
    if (vertical && !horizontal && steps.y == 0) steps.y = -steps.x;
    // A turn of y = 1 becomes x = -1, which moves the content left at a positive sensitivity.
    if (horizontal && !vertical && steps.x == 0) steps.x = -steps.y;
    MoveContent({steps.x * scrollSensitivity, -steps.y * scrollSensitivity}, horizontal, vertical);
}

}  // namespace engine
