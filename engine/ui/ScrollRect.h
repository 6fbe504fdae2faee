#pragma once
// A scroll view: the content rectangle moves within the viewport when dragged, on the axes that
// are switched on, and never past the content's edges. The normalised position is (0, 0) with the
// content's lower-left corner in view and (1, 1) with its upper-right; an axis on which the
// content fits inside the viewport reads 0 and does not move.

#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    // None: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Content units moved per wheel step.
    float scrollSensitivity = 1;
    // Raised with the normalised position whenever the content moves.
    WiredEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    bool isDragging() const { return dragging_; }

    // Drags move the content by the finger's movement (screen pixels turned into the content's
    // units), on the axes switched on.
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    // A wheel step up shows more of what lies above (the content moves down), and so on; a wheel
    // turned sideways scrolls horizontally. A vertical-only view takes either.
    void OnScroll(const PointerEventData& data) override;
    void OnDisable() override { dragging_ = false; }

    KW_REFLECT(ScrollRect, Behaviour, content, viewport, horizontal, vertical, scrollSensitivity,
               onValueChanged, SetHorizontalNormalizedPosition, SetVerticalNormalizedPosition)

private:
    RectTransform* View() const;
    // The content's and the viewport's rectangles in the viewport's space.
    bool Bounds(Rect& contentRect, Rect& viewRect) const;
    // Moves the content by `delta` in the viewport's space, within its edges.
    void MoveContent(Vector2 delta, bool alongX, bool alongY);
    void SetAxis(int axis, float value);

    bool dragging_ = false;
};

}  // namespace engine
