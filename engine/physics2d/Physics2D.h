#pragma once
// Queries on the 2D colliders of the running engine. Only enabled colliders on active objects
// take part, and only those on a layer of the mask.
//
// Order of the hits: nearest along the query first. At the same distance the collider lying
// nearer a viewer that looks along +z (the lower world z) comes first, and at the same z the one
// enabled most recently comes first (the newest thing put in the scene is on top).

#include <limits>
#include <span>

#include "engine/graphics/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    // Every layer but "Ignore Raycast" (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The colliders whose plane the 3D ray crosses within `distance` at a point inside their
    // shape (edges included). Writes at most results.size() hits, nearest first; entries past
    // the returned count are left as they were.
    static int GetRayIntersectionNonAlloc(const Ray& ray, float distance,
                                          std::span<RaycastHit2D> results,
                                          int layerMask = kDefaultRaycastLayers);
    // The first of those, or an empty hit.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                           int layerMask = kDefaultRaycastLayers);

    // The first collider met by a 2D ray from `origin` along `direction`; a collider holding the
    // origin is met at distance 0. A zero direction asks which collider lies under the origin.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // The first collider whose shape holds the point, or null.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
