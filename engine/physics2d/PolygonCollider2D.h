#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A closed outline through `points` (object space, moved by `offset`); fewer than three points
// enclose nothing. Inside is decided even-odd, so a self-crossing outline has holes. The queries
// read the points as they stand, so they may be edited in place at any time.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;

    Bounds ShapeBounds(const Pose2D& pose) const override;
    bool ShapeContains(const Pose2D& pose, const Vector2& p) const override;
    bool ShapeRaycast(const Pose2D& pose, const Vector2& origin, const Vector2& direction,
                      float maxDistance, float& distance) const override;

    KW_REFLECT(PolygonCollider2D, Collider2D, points)

private:
    const std::vector<Vector2>& WorldPoints(const Pose2D& pose) const;
    mutable std::vector<Vector2> scratch_;
};

}  // namespace engine
