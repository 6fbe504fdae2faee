#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace engine {

// Holds the mesh that the object's MeshRenderer draws. Copies of the object share the mesh.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
