#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A disc of `radius` around `offset`; the radius grows with the larger of the object's x and y
// scales, so the disc stays round.
class CircleCollider2D : public Collider2D {
public:
    ShapeField<float> radius = 0.5f;

    Bounds ShapeBounds(const Pose2D& pose) const override;
    bool ShapeContains(const Pose2D& pose, const Vector2& p) const override;
    bool ShapeRaycast(const Pose2D& pose, const Vector2& origin, const Vector2& direction,
                      float maxDistance, float& distance) const override;

    void BindShape() override {
        Collider2D::BindShape();
        Bind(radius);
    }

    KW_REFLECT(CircleCollider2D, Collider2D, radius)

private:
    void WorldCircle(const Pose2D& pose, Vector2& centre, float& r) const;
};

}  // namespace engine
