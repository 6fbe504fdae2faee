#pragma once

#include "engine/graphics/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter with the renderer's material.
class MeshRenderer : public Renderer {
public:
    // The mesh's box under the transform; a point at the object's position without a mesh.
    Bounds bounds() const override;

    KW_REFLECT(MeshRenderer, Renderer)
};

}  // namespace engine
