/*
 * Gives a sprite's box in the world: flips negate the local centre, mirroring about the pivot,
 * before the transform is applied.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform()->position(), Vector3::zero());
    Bounds local = sprite->bounds();
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    return TransformBounds(local);
}

}  // namespace engine
