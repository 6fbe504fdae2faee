#pragma once
// Point and ray tests on polygons in world space, shared by the polygon collider and rotated
// boxes. Edges count as inside.

#include <span>

#include "engine/math/Vector2.h"

namespace engine {

struct Shapes2D {
    static bool PolygonContains(std::span<const Vector2> points, const Vector2& p);
    // Distance along the unit direction to where the ray enters the polygon (0 when the origin
    // is inside), if that is within maxDistance.
    static bool PolygonRaycast(std::span<const Vector2> points, const Vector2& origin,
                               const Vector2& direction, float maxDistance, float& distance);
    static bool CircleRaycast(const Vector2& centre, float radius, const Vector2& origin,
                              const Vector2& direction, float maxDistance, float& distance);
};

}  // namespace engine
