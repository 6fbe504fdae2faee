/*
 * Finds the mesh through the object's MeshFilter on each bounds() call, so a replaced mesh is
 * picked up without any notification.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->vertexCount() == 0)
        return Bounds(transform()->position(), Vector3::zero());
    return TransformBounds(filter->mesh->bounds());
}

}  // namespace engine
