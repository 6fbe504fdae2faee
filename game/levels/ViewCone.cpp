/*
 * Casts a fan of 2D rays at each fixed step and turns their end points into a triangle mesh around
 * the object's position. Start creates the mesh and sizes the arrays, FixedUpdate refills them and
 * collects the hit layers as bits, and HasHitMask reads those bits until the next step replaces
 * them.
 */
#include "game/levels/ViewCone.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/core/EditorReference.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

engine::Vector3 ViewCone::AngleToVector(float angle) {
    const float rad = angle * kDegToRad;
    return {std::cos(rad), std::sin(rad), 0};
}

void ViewCone::Start() {
    mesh = std::make_shared<engine::Mesh>();
    // The filter gets the same mesh object that FixedUpdate refills, so it needs no new assignment
    // after each step.
    meshFilter->mesh = mesh;
    MakeArrays();
}

void ViewCone::MakeArrays() {
    // Recorded before the early return, so an unchanged negative count does not rebuild the arrays
    // at every step.
    arraysFor = rayCount;
    // The mesh takes a new vertex count only when emptied first; a negative count leaves it so.
    if (mesh) mesh->Clear();
    if (rayCount < 0) {
        vertices.clear();
        uvs.clear();
        triangles.clear();
        castAngles.clear();
        return;
    }
    // One vertex for the origin plus one per ray, and one triangle between each pair of
    // neighbouring rays: a count of 4 gives 5 rays, 6 vertices and 12 indices. The uvs keep these
    // default values.
    const size_t n = static_cast<size_t>(rayCount);
    vertices.assign(n + 2, engine::Vector3{});
    uvs.assign(n + 2, engine::Vector2{});
    triangles.assign(n * 3, 0);
    castAngles.assign(n + 1, 0.0f);
}

void ViewCone::FixedUpdate() {
    // A step before the first frame has nothing to fill.
    if (!mesh) return;
    if (arraysFor != rayCount) MakeArrays();
    if (rayCount < 0) {
        if (!negativeLogged) {
            negativeLogged = true;
            engine::Log::Warning("ViewCone on '" + gameObject()->name +
                                 "': a negative ray count draws nothing");
        }
        hitLayerMasks = 0;
        return;
    }
    RequireReference(*this, distance != nullptr, "distance");
    const engine::Vector3 origin = transform()->position();
    vertices[0] = origin;
    hitLayerMasks = 0;
    angle = angleOffset;
    // Unused with no ray count: one ray, no step.
    angleStep = rayCount > 0 ? angleView / static_cast<float>(rayCount) : 0.0f;
    const float length = distance->GetValue();
    int t = 0;
    // With angleOffset 45, angleView 90 and rayCount 4 the step is 22.5, so the rays go out at 45,
    // 22.5, 0, -22.5 and -45 degrees.
    for (int j = 1; j <= rayCount + 1; ++j) {
        castAngles[static_cast<size_t>(j - 1)] = angle;
        const engine::Vector3 dir = AngleToVector(angle);
        engine::RaycastHit2D hit =
            engine::Physics2D::Raycast({origin.x, origin.y}, {dir.x, dir.y}, length, hitMask.value);
        engine::Vector3& v = vertices[static_cast<size_t>(j)];
        if (hit) {
            v = {hit.point.x, hit.point.y, 0};
            hitLayerMasks |= 1 << hit.collider->gameObject()->layer();
        } else {
            v = origin + dir * length;
            v.z = origin.z;
        }
        // The first ray has no earlier neighbour to form a triangle with. Ray 2 writes 0, 1, 2 and
        // ray 3 writes 0, 2, 3, which fills the index array exactly by the last ray.
        if (j >= 2) {
            triangles[static_cast<size_t>(t++)] = 0;
            triangles[static_cast<size_t>(t++)] = j - 1;
            triangles[static_cast<size_t>(t++)] = j;
        }
        angle -= angleStep;
    }
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    // Looked at while tuning a level, not while playing one: hidden unless the log shows debug.
    engine::Log::Debug(HasHitMask(engine::LayerMask::NameToLayer("Cart")) ? "True" : "False");
}

bool ViewCone::HasHitMask(int layer) const {
    if (layer == -1) return false;
    // The layer is wrapped into 0 to 31 to keep the shift within the mask: 35 tests bit 3 and -2
    // tests bit 30.
    return (hitLayerMasks & (1 << (((layer % 32) + 32) % 32))) != 0;
}
