#pragma once

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace engine {

// Holds the mesh that the object's MeshRenderer draws; code builds the mesh. Copies of the object
// share it.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    KW_REFLECT(MeshFilter, Component)
};

}  // namespace engine
