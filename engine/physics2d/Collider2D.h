#pragma once
// Base of the 2D colliders. A collider lies in the xy plane at its object's world z. It takes part
// in the queries while it is enabled and its object is active, on its object's layer.

#include <cstdint>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/physics2d/ShapeField.h"

namespace engine {

class PhysicsWorld2D;

class Collider2D : public Behaviour {
public:
    // The shape's centre relative to the object, in the object's space.
    ShapeField<Vector2> offset;

    // The world box around the shape: its z centre is the object's world z and its z extent 0.
    // Contains on it counts the edges as inside.
    Bounds bounds() const;
    // Whether the world point lies in the shape, edges included. Asks the shape whether or not
    // the collider is enabled.
    bool OverlapPoint(const Vector2& point) const;

    void OnEnable() final;
    void OnDisable() final;

    // The shape under a pose; the queries compute the pose once per collider.
    virtual Bounds ShapeBounds(const Pose2D& pose) const = 0;  // z left at 0
    virtual bool ShapeContains(const Pose2D& pose, const Vector2& p) const = 0;
    // Distance along the unit direction at which the ray meets the shape (0 when it starts inside).
    virtual bool ShapeRaycast(const Pose2D& pose, const Vector2& origin, const Vector2& direction,
                              float maxDistance, float& distance) const = 0;

    // Place in the physics world: the world, its layer list, the index in it, the enabling
    // sequence, the place in the world's list of boxes to refresh (-1 when fresh), and whether
    // the collider is a box.
    struct Slot {
        PhysicsWorld2D* world = nullptr;
        int layer = -1;
        int index = -1;
        int stale = -1;
        uint64_t serial = 0;
        bool box = false;
    };
    Slot& worldSlot() { return slot_; }
    const Slot& worldSlot() const { return slot_; }

    // Has the shape fields tell the collider when they are set; the world calls it on joining.
    virtual void BindShape() { Bind(offset); }

    KW_REFLECT(Collider2D, Behaviour, offset)

protected:
    template <class T>
    void Bind(ShapeField<T>& field) {
        field.owner_ = this;
    }

private:
    Fresh<Slot> slot_;  // a copy starts unregistered
};

}  // namespace engine
