#pragma once
// What a tap or a drag on the interface tells the components it reaches. A tap goes to the first
// object, from the element hit upwards, with a click handler; a drag to the first with a drag
// handler, whose begin-drag notice every begin-drag handler on that object hears; a wheel to the
// first with a scroll handler.

#include "engine/math/Vector2.h"

namespace engine {

struct PointerEventData {
    Vector2 position;       // screen pixels, y up
    Vector2 delta;          // since the last notice
    Vector2 pressPosition;  // where the finger went down
    Vector2 scrollDelta;    // a wheel's steps: y up (away from the player), x right
};

class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& data) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& data) = 0;

protected:
    ~IEndDragHandler() = default;
};

// A mouse wheel turned over the object (or an element below it that has no scroll handler).
class IScrollHandler {
public:
    virtual void OnScroll(const PointerEventData& data) = 0;

protected:
    ~IScrollHandler() = default;
};

}  // namespace engine
