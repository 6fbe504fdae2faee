#pragma once

#include <cmath>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` around `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    Bounds ShapeBounds(const Pose2D& pose) const override;
    bool ShapeContains(const Pose2D& pose, const Vector2& p) const override;
    bool ShapeRaycast(const Pose2D& pose, const Vector2& origin, const Vector2& direction,
                      float maxDistance, float& distance) const override;

    // The point test of an unturned box whose object stands at `origin` with `scale`, without a
    // virtual call, for the queries' inner loop.
    bool AlignedContains(const Vector2& origin, const Vector2& scale, const Vector2& p) const {
        Vector2 c, h;
        AlignedBox(origin, scale, c, h);
        return p.x >= c.x - h.x && p.x <= c.x + h.x && p.y >= c.y - h.y && p.y <= c.y + h.y;
    }

    KW_REFLECT(BoxCollider2D, Collider2D, size)

private:
    // The world box of an unturned rectangle as centre and half size, the form Bounds keeps; the
    // point test computes its edges exactly as Bounds does, so a point on the bounds' edge is
    // inside the shape too.
    void AlignedBox(const Vector2& origin, const Vector2& scale, Vector2& c, Vector2& h) const {
        c = {origin.x + offset.x * scale.x, origin.y + offset.y * scale.y};
        h = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    }
    void Corners(const Pose2D& pose, Vector2 out[4]) const;
};

}  // namespace engine
