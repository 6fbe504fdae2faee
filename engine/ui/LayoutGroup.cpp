/*
 * Gathers a group's active children, computes where each goes and writes that into their
 * rectangles. Changes reach MarkForLayout, which queues the group with the interface; SetLayout
 * then fits the group to its content and arranges the children. The row and column groups share
 * one routine that takes the axis, and the fitter asks the same group for its preferred size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

const std::vector<RectTransform*>& LayoutGroup::Children() const {
    std::vector<RectTransform*>& out = children_;
    out.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (!c->gameObject()->activeSelf()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c)) out.push_back(rt);
    }
    return out;
}

// The fitter runs first because Arrange aligns the children within the group's rectangle, which
// the fitter may resize.
void LayoutGroup::SetLayout() {
    if (auto* fitter = gameObject()->GetComponent<ContentSizeFitter>();
        fitter && fitter->isActiveAndEnabled())
        fitter->Fit();
    // This can replace a plain transform, which OnEnable could not link to the group; the link is
    // therefore made again below.
    RectTransform* rect = RectTransform::Of(*gameObject());
    // From here on the rectangle tells this group of changes to it and to its children.
    if (slot_ >= 0) rect->layoutGroup_ = this;
    Arrange(*rect, Children());
}

// A group outside the interface's list is ignored, and one already waiting is not queued twice,
// however many of its inputs change.
void LayoutGroup::MarkForLayout() {
    if (slot_ < 0 || pending_) return;
    if (Engine* e = Engine::TryCurrent())
        if (auto* ui = e->Find<UISystem>()) ui->LayoutPending(this);
}

void LayoutGroup::Place(RectTransform& group, RectTransform& child, float x, float y, float w,
                        float h) const {
    (void)group;
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the whole
    // size. Each setter below marks the parent's group for layout, hence the tests that skip
    // values already in place.
    Vector2 upperLeft{0, 1};
    if (child.anchorMin() != upperLeft || child.anchorMax() != upperLeft)
        child.SetAnchors(upperLeft, upperLeft);
    Vector2 size{w, h};
    if (child.sizeDelta() != size) child.SetSizeDelta(size);
    Vector2 pivot = child.pivot();
    // From the corner with y down to the pivot with y up: x 10, y 20, size 100 by 50 and a centred
    // pivot give (60, -45).
    Vector2 pos{x + pivot.x * w, -y - (1 - pivot.y) * h};
    if (child.anchoredPosition() != pos) child.SetAnchoredPosition(pos);
}

void LayoutGroup::OnEnable() {
    UISystem::Current().Add(this);
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) rect->layoutGroup_ = this;
    MarkForLayout();
}

void LayoutGroup::OnDisable() {
    // Another group on the same object may have taken the link since; it is left alone then.
    if (auto* rect = dynamic_cast<RectTransform*>(transform()); rect && rect->layoutGroup_ == this)
        rect->layoutGroup_ = nullptr;
    if (Engine* e = Engine::TryCurrent())
        if (auto* ui = e->Find<UISystem>()) ui->Remove(this);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(RectTransform& group,
                                                   const std::vector<RectTransform*>& children,
                                                   int axis) {
    Rect area = group.rect();
    Vector2 inner{area.width - padding.horizontal(), area.height - padding.vertical()};
    Vector2 align = AnchorFractions(childAlignment);
    // The block's length along the axis, and where it starts.
    float total = 0;
    // Spacing counts between children, not after the last: widths 100 and 100 with spacing 10
    // total 210.
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = children[i]->rect().size();
        total += axis == 0 ? s.x : s.y;
        if (i > 0) total += spacing;
    }
    // The free length, shared out by the alignment fraction: 300 inside less 210 leaves 90, so a
    // fraction of 0.5 starts the block at 45 and the second child at 155. A block too long makes
    // this negative and a centred one overhangs both ends.
    float along = (axis == 0 ? inner.x : inner.y) - total;
    float cursor = (axis == 0 ? align.x : align.y) * along;
    for (RectTransform* c : children) {
        Vector2 s = c->rect().size();
        float x, y;
        if (axis == 0) {
            x = padding.left + cursor;
            y = padding.top + (inner.y - s.y) * align.y;
            cursor += s.x + spacing;
        } else {
            x = padding.left + (inner.x - s.x) * align.x;
            y = padding.top + cursor;
            cursor += s.y + spacing;
        }
        Place(group, *c, x, y, s.x, s.y);
    }
}

}  // namespace engine

namespace engine {

// Lengths add up along the axis while the largest counts across it. No children leaves the padding
// alone.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredAlong(const std::vector<RectTransform*>& children,
                                                        int axis) const {
    float along = 0, across = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = children[i]->rect().size();
        along += axis == 0 ? s.x : s.y;
        if (i > 0) along += spacing;
        across = std::max(across, axis == 0 ? s.y : s.x);
    }
    Vector2 size = axis == 0 ? Vector2(along, across) : Vector2(across, along);
    return {size.x + padding.horizontal(), size.y + padding.vertical()};
}

void ContentSizeFitter::OnEnable() {
    if (auto* group = gameObject()->GetComponent<LayoutGroup>()) group->MarkForLayout();
}

void ContentSizeFitter::OnDisable() {
    if (auto* group = gameObject()->GetComponent<LayoutGroup>()) group->MarkForLayout();
}

// Does nothing without a layout group. An axis already at the wanted size is not set again, since
// setting it would mark the group for another layout.
void ContentSizeFitter::Fit() {
    auto* group = gameObject()->GetComponent<LayoutGroup>();
    if (!group) return;
    RectTransform* rect = RectTransform::Of(*gameObject());
    Vector2 want = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize && rect->rect().width != want.x)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
    if (verticalFit == FitMode::PreferredSize && rect->rect().height != want.y)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

}  // namespace engine
