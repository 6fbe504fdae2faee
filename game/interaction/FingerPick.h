#pragma once

#include <span>

#include "engine/graphics/Ray.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {
class Camera;
class Collider2D;
}  // namespace engine

// How a gesture decides that a finger touches its own collider. The ray from the main camera
// through the finger starts at z = -1 and runs RAY_DISTANCE along +z, so only colliders lying
// between -1 and +1 take part; the first collider it meets on the mask must be the gesture's own,
// and the finger's world point must lie within that collider's bounds.
//
// Each gesture owns a fixed hit buffer made once and reused by every pick: picking allocates
// nothing, and the buffer's length caps the hits one pick sees.
class FingerPick {
public:
    static constexpr float RAY_DISTANCE = 2.0f;
    static constexpr float RAY_ORIGIN_Z = -1.0f;

    // The main camera's ray through the finger, its origin moved to RAY_ORIGIN_Z.
    static engine::Ray RayOf(const engine::Finger& finger);

    // Every entry emptied; the gestures that drag or erase start their picks with it.
    static void ClearHits(std::span<engine::RaycastHit2D> hits);

    // The ray query into `hits` on the layers of `layerMask`, the ray's origin moved by `shift`
    // in x and y; the number of hits written, nearest first.
    static int Query(const engine::Finger& finger, std::span<engine::RaycastHit2D> hits,
                     int layerMask, engine::Vector2 shift = {});

    // Whether the first `count` hits hold something and the first that holds a collider is `own`
    // (or none holds one). A nearer collider on the mask hides `own`; a switched-off collider is
    // never hit and hides nothing.
    static bool FirstHitIs(std::span<const engine::RaycastHit2D> hits, int count,
                           const engine::Collider2D& own);

    // Whether the world point, at the depth of the collider's object, lies within the collider's
    // bounds, edges included.
    static bool Contains(const engine::Collider2D& own, const engine::Vector3& worldPoint);

    // The world point under the finger at `depth` in front of the camera.
    static engine::Vector3 WorldPoint(const engine::Finger& finger, float depth,
                                      const engine::Camera& camera);
};
