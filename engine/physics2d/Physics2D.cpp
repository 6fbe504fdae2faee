/*
 * Forwards the static queries to the PhysicsWorld2D of the current engine, looked up afresh on
 * each call. The single-hit forms pass a one-element span over a local hit, so the world writes at
 * most the first.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

namespace {
PhysicsWorld2D& World() {
    return Engine::Current().Get<PhysicsWorld2D>();
}
}  // namespace

int Physics2D::GetRayIntersectionNonAlloc(const Ray& ray, float distance,
                                          std::span<RaycastHit2D> results, int layerMask) {
    return World().RayIntersection(ray, distance, results, layerMask);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    RaycastHit2D hit;
    // The count can be dropped: when nothing is met the world writes nothing and the hit stays
    // empty.
    World().RayIntersection(ray, distance, {&hit, 1}, layerMask);
    return hit;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int layerMask) {
    RaycastHit2D hit;
    World().Cast(origin, direction, distance, {&hit, 1}, layerMask);
    return hit;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    return World().OverlapPoint(point, layerMask);
}

}  // namespace engine
