#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

// One hit of a 2D query. An empty hit (no collider) is what a cleared buffer holds.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    // Where the ray meets the collider's plane (ray intersections) or the shape (2D casts).
    Vector2 point;
    // Along the ray, in world units.
    float distance = 0;
    // distance / the query's length (0 for an unbounded query).
    float fraction = 0;

    explicit operator bool() const { return collider.alive(); }
};

}  // namespace engine
