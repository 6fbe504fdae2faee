/*
 * Answers the shape tests of a disc: each one first turns the pose into a world centre and radius
 * through WorldCircle, then works on those two alone.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <cmath>

#include "engine/physics2d/Shapes2D.h"

namespace engine {

void CircleCollider2D::WorldCircle(const Pose2D& pose, Vector2& centre, float& r) const {
    centre = pose.Apply(offset);
    // fabs makes a negative radius count by its size; with axes 2 and 3 long, a radius of 0.5
    // becomes 1.5.
    r = std::fabs(radius) * std::fmax(pose.ax.magnitude(), pose.ay.magnitude());
}

Bounds CircleCollider2D::ShapeBounds(const Pose2D& pose) const {
    Vector2 c;
    float r;
    WorldCircle(pose, c, r);
    return Bounds(Vector3(c), Vector3(r * 2, r * 2, 0));
}

bool CircleCollider2D::ShapeContains(const Pose2D& pose, const Vector2& p) const {
    Vector2 c;
    float r;
    WorldCircle(pose, c, r);
    return (p - c).sqrMagnitude() <= r * r;
}

bool CircleCollider2D::ShapeRaycast(const Pose2D& pose, const Vector2& o, const Vector2& d,
                                    float maxDistance, float& distance) const {
    Vector2 c;
    float r;
    WorldCircle(pose, c, r);
    return Shapes2D::CircleRaycast(c, r, o, d, maxDistance, distance);
}

}  // namespace engine
