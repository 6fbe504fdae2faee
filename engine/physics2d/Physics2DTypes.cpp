/*
 * Registers the concrete box, circle and polygon colliders with the given registry; their abstract
 * base is not registered itself.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

namespace engine {

void RegisterPhysics2DTypes(TypeRegistry& registry) {
    registry.Register<BoxCollider2D>();
    registry.Register<CircleCollider2D>();
    registry.Register<PolygonCollider2D>();
}

}  // namespace engine
