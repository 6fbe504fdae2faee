#pragma once
// Places the active children of its object. Layout runs once a frame after LateUpdate (and at
// Canvas::ForceUpdateCanvases), outer groups before inner ones; children are laid out in sibling
// order from the upper-left corner inside the padding, the whole block aligned by childAlignment.
// A child is placed by its upper-left corner: the group sets its anchors to the upper left.
//
// A frame lays out only the groups whose input changed since their last layout: the group was
// enabled, its rectangle changed, a child's rectangle changed, a child came, left, moved among its
// siblings or was switched on or off, or a fitter on the object was switched. An idle interface
// costs nothing however many groups it has. Fields set by hand on an enabled group take effect
// with the next such change, or at once through Canvas::ForceUpdateCanvases, which lays out
// every group.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    KW_STRUCT(RectOffset, left, right, top, bottom)
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now; a ContentSizeFitter on the object sizes the group first.
    void SetLayout();
    // The size the active children take with the padding and spacing: the block a fitter sizes
    // the group to.
    Vector2 PreferredSize() const { return Preferred(Children()); }

    void OnEnable() override;
    void OnDisable() override;

    // Lays the group out at the next layout: one of its inputs changed.
    void MarkForLayout();

    KW_REFLECT(LayoutGroup, Behaviour, padding, childAlignment)

protected:
    // The active children that have rectangles, in sibling order; the list is the group's own,
    // refilled at each call.
    const std::vector<RectTransform*>& Children() const;
    // Puts the child's upper-left corner at (x, y) below and right of the group's upper-left
    // corner, with the given size.
    void Place(RectTransform& group, RectTransform& child, float x, float y, float w,
               float h) const;
    virtual void Arrange(RectTransform& group, const std::vector<RectTransform*>& children) = 0;
    virtual Vector2 Preferred(const std::vector<RectTransform*>& children) const = 0;

private:
    friend class UISystem;
    // Places in the interface's list of groups and of those waiting for a layout; a copy is in
    // neither.
    Fresh<int, -1> slot_;
    Fresh<int, -1> pendingSlot_;
    Fresh<bool> pending_;
    mutable Fresh<std::vector<RectTransform*>> children_;
};

// Children in a row (horizontal) or a column, `spacing` apart, each at its own size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;

    KW_REFLECT(HorizontalOrVerticalLayoutGroup, LayoutGroup, spacing)

protected:
    void ArrangeAlong(RectTransform& group, const std::vector<RectTransform*>& children, int axis);
    Vector2 PreferredAlong(const std::vector<RectTransform*>& children, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    KW_REFLECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

protected:
    void Arrange(RectTransform& g, const std::vector<RectTransform*>& c) override {
        ArrangeAlong(g, c, 0);
    }
    Vector2 Preferred(const std::vector<RectTransform*>& c) const override {
        return PreferredAlong(c, 0);
    }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    KW_REFLECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

protected:
    void Arrange(RectTransform& g, const std::vector<RectTransform*>& c) override {
        ArrangeAlong(g, c, 1);
    }
    Vector2 Preferred(const std::vector<RectTransform*>& c) const override {
        return PreferredAlong(c, 1);
    }
};

}  // namespace engine
