#pragma once

#include <cmath>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` around `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    ShapeField<Vector2> size = Vector2{1, 1};

    Bounds ShapeBounds(const Pose2D& pose) const override;
    bool ShapeContains(const Pose2D& pose, const Vector2& p) const override;
    bool ShapeRaycast(const Pose2D& pose, const Vector2& origin, const Vector2& direction,
                      float maxDistance, float& distance) const override;

    // The edges of the box unturned with its object standing at `origin` with `scale`: the point
    // test of such a box is lo <= p <= hi, edges included. The physics world keeps them, so that
    // its queries test a box without reaching the collider.
    void AlignedEdges(const Vector2& origin, const Vector2& scale, Vector2& lo, Vector2& hi) const {
        Vector2 c, h;
        AlignedBox(origin, scale, c, h);
        lo = {c.x - h.x, c.y - h.y};
        hi = {c.x + h.x, c.y + h.y};
    }

    void BindShape() override {
        Collider2D::BindShape();
        Bind(size);
    }

    KW_REFLECT(BoxCollider2D, Collider2D, size)

private:
    // The world box of an unturned rectangle as centre and half size, the form Bounds keeps; the
    // edges follow from them exactly as Bounds computes its own, so a point on the bounds' edge
    // is inside the shape too.
    void AlignedBox(const Vector2& origin, const Vector2& scale, Vector2& c, Vector2& h) const {
        const Vector2& o = offset;
        const Vector2& s = size;
        c = {origin.x + o.x * scale.x, origin.y + o.y * scale.y};
        h = {std::fabs(s.x * scale.x) * 0.5f, std::fabs(s.y * scale.y) * 0.5f};
    }
    bool AlignedContains(const Vector2& origin, const Vector2& scale, const Vector2& p) const {
        Vector2 lo, hi;
        AlignedEdges(origin, scale, lo, hi);
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    void Corners(const Pose2D& pose, Vector2 out[4]) const;
};

}  // namespace engine
