/*
 * Connects a collider to the physics world: enabling files it there, while disabling and shape
 * changes reach the world noted in its slot.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

Bounds Collider2D::bounds() const {
    Pose2D pose = Pose2D::Of(*transform());
    Bounds b = ShapeBounds(pose);
    b.center.z = pose.z;
    b.extents.z = 0;
    return b;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    return ShapeContains(Pose2D::Of(*transform()), point);
}

void Collider2D::OnEnable() {
    Engine::Current().Get<PhysicsWorld2D>().Add(this);
}
void Collider2D::OnDisable() {
    // A world destroyed first has already cleared the slot, so there is nothing to leave.
    if (PhysicsWorld2D* world = slot_.world) world->Remove(this);
}

namespace detail {
void NoteShapeChanged(Collider2D& collider) {
    if (PhysicsWorld2D* world = collider.worldSlot().world) world->MarkStale(&collider);
}
}  // namespace detail

}  // namespace engine
