/*
 * Carries the outline into world space for each test and leaves the even-odd and ray work to
 * Shapes2D. WorldPoints hands out a reference to scratch_, which the next call on the same
 * collider overwrites, so a result must be used up before then and one collider must not be tested
 * from two threads at once.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <cmath>

#include "engine/physics2d/Shapes2D.h"

namespace engine {

const std::vector<Vector2>& PolygonCollider2D::WorldPoints(const Pose2D& pose) const {
    scratch_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) scratch_[i] = pose.Apply(points[i] + offset.value());
    return scratch_;
}

Bounds PolygonCollider2D::ShapeBounds(const Pose2D& pose) const {
    const auto& w = WorldPoints(pose);
    // An empty outline has no w[0] to start from, so its bounds shrink to the offset's world
    // position.
    if (w.empty()) return Bounds(Vector3(pose.Apply(offset)), Vector3::zero());
    Vector2 lo = w[0], hi = w[0];
    for (const Vector2& p : w) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    Bounds b;
    b.SetMinMax(Vector3(lo), Vector3(hi));
    return b;
}

bool PolygonCollider2D::ShapeContains(const Pose2D& pose, const Vector2& p) const {
    return Shapes2D::PolygonContains(WorldPoints(pose), p);
}

bool PolygonCollider2D::ShapeRaycast(const Pose2D& pose, const Vector2& o, const Vector2& d,
                                     float maxDistance, float& distance) const {
    return Shapes2D::PolygonRaycast(WorldPoints(pose), o, d, maxDistance, distance);
}

}  // namespace engine
