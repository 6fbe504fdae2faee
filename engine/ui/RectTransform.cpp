/*
 * Keeps two descriptions of an element's place in agreement: the anchored values and the
 * transform's local position. Setters change the anchored values and call Changed, which has Apply
 * write the local position; moves made on the transform arrive in OnTransformChanged and are
 * turned back into an anchored position. A changed rectangle passes down to the children through
 * ChildrenFollow, and layout groups hear of changes through NoteLayoutChange. Rectangles are
 * computed on demand by walking up the parents.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// Null at the root or under a plain transform; callers then take the parent's size, or the anchor
// reference, as zero.
RectTransform* RectParent(const Transform* t) {
    return dynamic_cast<RectTransform*>(t->parent());
}

Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform* RectTransform::Of(GameObject& go) {
    if (auto* rt = dynamic_cast<RectTransform*>(go.transform())) return rt;
    // Held across the swap: the object's list was the plain transform's only owner.
    std::shared_ptr<Object> old = go.transform()->shared_from_this();
    return go.ReplaceTransform<RectTransform>();
}

const TypeInfo& RectTransform::KwStaticType() {
    // Written out rather than through KW_REFLECT: the values sit behind setters that keep the
    // local position in step, and files name them without the member suffix.
    static const TypeInfo* const info = detail::MakeTypeInfo<RectTransform, Transform>(
        "RectTransform", TypeKind::Object, [](TypeBuilder<RectTransform>& b) {
            b.Field<&RectTransform::anchorMin_>("anchorMin");
            b.Field<&RectTransform::anchorMax_>("anchorMax");
            b.Field<&RectTransform::pivot_>("pivot");
            b.Field<&RectTransform::anchoredPosition_>("anchoredPosition");
            b.Field<&RectTransform::sizeDelta_>("sizeDelta");
        });
    return *info;
}

// ---- geometry ----

Rect RectTransform::rect() const {
    Vector2 parentSize = Vector2::zero();
    if (const RectTransform* p = RectParent(this)) parentSize = p->rect().size();
    // A parent 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20 give 800 * 0.5 + 20 = 420;
    // with a centred pivot the left edge is at -210.
    Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Vector2::Scale(pivot_, size), size);
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = RectParent(this);
    if (!p) return Vector2::zero();
    Rect pr = p->rect();
    // The pivot picks the point between the two anchors, so a stretched element is measured from
    // inside its span rather than from one anchor.
    Vector2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
    return pr.position() + Vector2::Scale(pr.size(), anchor);
}

Vector2 RectTransform::offsetMin() const {
    Vector2 parentSize = Vector2::zero();
    if (const RectTransform* p = RectParent(this)) parentSize = p->rect().size();
    // The lower-left corner relative to the anchor reference, then to the min anchor.
    Vector2 size = rect().size();
    Vector2 ref = Lerp(anchorMin_, anchorMax_, pivot_);
    // Stretched over a parent 800 wide with sizeDelta -20, centred pivot and anchored position 0:
    // 0 - 390 + 400 = 10, a margin of 10 on the left.
    return anchoredPosition_ - Vector2::Scale(size, pivot_) +
           Vector2::Scale(parentSize, ref - anchorMin_);
}

Vector2 RectTransform::offsetMax() const {
    Vector2 parentSize = Vector2::zero();
    if (const RectTransform* p = RectParent(this)) parentSize = p->rect().size();
    Vector2 size = rect().size();
    Vector2 ref = Lerp(anchorMin_, anchorMax_, pivot_);
    return anchoredPosition_ + Vector2::Scale(size, Vector2::one() - pivot_) -
           Vector2::Scale(parentSize, anchorMax_ - ref);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 d = v - offsetMin();
    // The upper-right corner must stay: for d = 10 and a centred pivot the size drops by 10 and
    // the pivot moves by 5, so the left edge moves 10 and the right edge 0.
    sizeDelta_ -= d;
    anchoredPosition_ += Vector2::Scale(d, Vector2::one() - pivot_);
    Changed(true);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 d = v - offsetMax();
    // The mirror case: growth is split by the pivot so that the lower-left corner stays.
    sizeDelta_ += d;
    anchoredPosition_ += Vector2::Scale(d, pivot_);
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = Vector2::zero();
    if (const RectTransform* p = RectParent(this)) parentSize = p->rect().size();
    // The part of the size the anchors already give; if they span 400, a size of 300 needs a
    // sizeDelta of -100.
    float span = i == 0 ? (anchorMax_.x - anchorMin_.x) * parentSize.x
                        : (anchorMax_.y - anchorMin_.y) * parentSize.y;
    (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - span;
    Changed(true);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[i];
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screen, const Camera* camera,
                                            Vector2& local) const {
    Vector3 origin, dir;
    if (camera) {
        Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
        origin = ray.origin;
        dir = ray.direction;
    } else {
        // An overlay has no eye point, so the ray runs straight along z from just before the
        // pivot's depth.
        origin = {screen.x, screen.y, position().z - 1};
        dir = Vector3::forward();
    }
    Vector3 normal = forward();
    float den = Vector3::Dot(dir, normal);
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::fabs(den) < 1e-6f) return false;
    float t = Vector3::Dot(position() - origin, normal) / den;
    // Behind the camera is a miss. An overlay ray has no such limit, as a tilted rectangle may
    // meet it on either side of its origin.
    if (camera && t < 0) return false;
    Vector3 p = InverseTransformPoint(origin + dir * t);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen, const Camera* camera) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, camera, local) && rect().Contains(local);
}

// ---- keeping the local position in step ----

void RectTransform::Apply() {
    // Local x and y are rebuilt from the anchored values; z is kept.
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    lp.x = ref.x + anchoredPosition_.x;
    lp.y = ref.y + anchoredPosition_.y;
    // The flag tells OnTransformChanged that this move is our own, so it does not read it back as
    // an outside one.
    applying_ = true;
    SetLocalPosition(lp);
    applying_ = false;
    lastLocal_ = {lp.x, lp.y};
    synced_ = true;
}

void RectTransform::ChildrenFollow() {
    Rect r = rect();
    // Children depend on the rectangle, not on where it sits, so an unchanged one ends the descent
    // here. A change goes on down until it reaches rectangles that stay the same.
    if (r == lastRect_) return;
    lastRect_ = r;
    NoteLayoutChange();
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) {
            child->Apply();
            child->ChildrenFollow();
        }
}

void RectTransform::Changed(bool ownRect) {
    Apply();
    NoteLayoutChange();
    // Skipped for a new anchored position, which moves the element without altering its rectangle.
    if (ownRect) ChildrenFollow();
}

void RectTransform::NoteLayoutChange() {
    if (layoutGroup_) layoutGroup_->MarkForLayout();
    Transform* p = parent();
    if (Transform* before = lastParent_.get_or_null(); before != p) {
        // Left a group: the siblings it leaves behind close up.
        if (auto* old = dynamic_cast<RectTransform*>(before); old && old->layoutGroup_)
            old->layoutGroup_->MarkForLayout();
        // Recorded even when the parent has no group, so the next change compares with the latest
        // parent.
        lastParent_ = p;
    }
    if (auto* rp = dynamic_cast<RectTransform*>(p); rp && rp->layoutGroup_)
        rp->layoutGroup_->MarkForLayout();
}

void RectTransform::OnEnable() {
    NoteLayoutChange();
}

void RectTransform::OnDisable() {
    NoteLayoutChange();
}

void RectTransform::OnTransformChanged() {
    // Counted before the early return, so moves made by Apply change the version too.
    ++version_;
    if (applying_) return;
    Vector3 lp = localPosition();
    // Local x or y differing from the last agreed pair means the transform itself was moved: with
    // the reference at (-100, 0), a move to (-70, 20) gives an anchored position of (30, 20).
    if (synced_ && (lp.x != lastLocal_.x || lp.y != lastLocal_.y)) {
        // Moved from outside: the anchored position follows the transform.
        anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReference();
        lastLocal_ = {lp.x, lp.y};
    } else {
        Apply();  // a new parent, or the first sync: the anchored values hold
    }
    NoteLayoutChange();
    ChildrenFollow();
}

void RectTransform::ForceUpdateRectTransforms() {
    // Unlike ChildrenFollow, this goes down even where the rectangle is unchanged, so values
    // written directly into any RectTransform in the unbroken chain below are applied.
    Apply();
    NoteLayoutChange();
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i)))
            child->ForceUpdateRectTransforms();
    lastRect_ = rect();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    // Anchored position and sizeDelta are kept, so new anchors can move the element and resize it.
    anchorMin_ = v;
    Changed(true);
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    anchorMax_ = v;
    Changed(true);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}

void RectTransform::SetPivot(const Vector2& v) {
    pivot_ = v;
    Changed(true);
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchoredPosition_ = v;
    Changed(false);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    sizeDelta_ = v;
    Changed(true);
}

}  // namespace engine
