#pragma once

#include "engine/graphics/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter with the renderer's material, which a file may name
// (a data asset: its colour tints the mesh).
class MeshRenderer : public Renderer {
public:
    // The mesh's box under the transform; a point at the object's position without a mesh.
    Bounds bounds() const override;

    KW_REFLECT(MeshRenderer, Renderer, material)
};

}  // namespace engine
