/*
 * Turns a finger into a 2D physics pick and judges the result against one collider. Query fills
 * the caller's buffer and returns the count that FirstHitIs needs; Contains is a separate test on
 * a world point. No state is kept between calls.
 */
#include "game/interaction/FingerPick.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

engine::Ray FingerPick::RayOf(const engine::Finger& finger) {
    engine::Ray ray = finger.GetRay();
    ray.origin.z = RAY_ORIGIN_Z;
    return ray;
}

void FingerPick::ClearHits(std::span<engine::RaycastHit2D> hits) {
    std::fill(hits.begin(), hits.end(), engine::RaycastHit2D{});
}

int FingerPick::Query(const engine::Finger& finger, std::span<engine::RaycastHit2D> hits,
                      int layerMask, engine::Vector2 shift) {
    engine::Ray ray = RayOf(finger);
    ray.origin.x += shift.x;
    ray.origin.y += shift.y;
    return engine::Physics2D::GetRayIntersectionNonAlloc(ray, RAY_DISTANCE, hits, layerMask);
}

bool FingerPick::FirstHitIs(std::span<const engine::RaycastHit2D> hits, int count,
                            const engine::Collider2D& own) {
    if (count <= 0) return false;
    for (int i = 0; i < count; ++i) {
        // Entries without a collider are passed over. An empty entry, then another collider, then
        // own gives false, because the second entry decides.
        const engine::Collider2D* hit = hits[static_cast<size_t>(i)].collider.get_or_null();
        if (hit) return hit == &own;
    }
    return true;
}

bool FingerPick::Contains(const engine::Collider2D& own, const engine::Vector3& worldPoint) {
    engine::Vector3 p = worldPoint;
    // The bounds are tested in z as well, so the point takes the collider's own depth and only x
    // and y decide.
    p.z = own.transform()->position().z;
    return own.bounds().Contains(p);
}

engine::Vector3 FingerPick::WorldPoint(const engine::Finger& finger, float depth,
                                       const engine::Camera& camera) {
    return finger.GetWorldPosition(depth, &camera);
}
