#pragma once
// The transform of an interface element: a rectangle placed within its parent's rectangle.
//
// The anchors (fractions of the parent rectangle, min and max) fix a reference inside the parent;
// the anchored position is the pivot's offset from it, and the size is the anchors' span of the
// parent plus sizeDelta. The local position always agrees with those values: setting the anchored
// position moves the transform; moving the transform (SetLocalPosition, SetPosition, a parent
// change that keeps the world position) updates the anchored position; a parent change that keeps
// the local values, or a parent that changes size, keeps the anchored position and moves the
// element. On the first sync after creation (reading a file, replacing a plain transform) the
// anchored values win over the local x and y.

#include <array>
#include <cstdint>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class GameObject;
class LayoutGroup;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The object's RectTransform, replacing a plain transform (values and children kept).
    static RectTransform* Of(GameObject& go);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    // Both anchors at once (one update).
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 pivot() const { return pivot_; }
    // The pivot stays where the anchored position puts it; the rectangle moves around it.
    void SetPivot(const Vector2& v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // A size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the element's own space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // The screen point as a point of the rectangle's own space, seen through `camera` (null for
    // an overlay, where world units are screen pixels). False when the point's ray misses the
    // rectangle's plane.
    bool ScreenPointToLocalPoint(const Vector2& screen, const Camera* camera, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen, const Camera* camera) const;

    // Re-applies the anchored position within the parent and lets the children follow, down the
    // whole tree: after changing values behind the setters' back.
    void ForceUpdateRectTransforms();

    void OnTransformChanged() override;
    void OnEnable() override;
    void OnDisable() override;

    // Moves with every change of the element's own values (local, anchored or inherited from a
    // parent's rectangle): what was computed from them is still good while it stands.
    uint64_t version() const { return version_; }

    static const TypeInfo& KwStaticType();

private:
    friend class LayoutGroup;
    // Tells the layout groups that read this element (its own and its parent's) to lay out again.
    void NoteLayoutChange();

    Vector2 AnchorReference() const;  // in the parent's space
    void Apply();                     // local position from the anchored values
    void Changed(bool ownRect);       // after a setter
    void ChildrenFollow();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};

    bool synced_ = false;
    Fresh<bool> applying_;  // inside Apply; a copy is not
    Vector2 lastLocal_;     // the local x, y last agreed with
    // The rectangle the children were placed in; a copy has placed none yet.
    Fresh<Rect> lastRect_;
    Fresh<uint64_t> version_;
    // The enabled layout group on this object, and the parent last told of a change (told again
    // when the element leaves it).
    Fresh<LayoutGroup*> layoutGroup_;
    Ref<Transform> lastParent_;
};

}  // namespace engine
