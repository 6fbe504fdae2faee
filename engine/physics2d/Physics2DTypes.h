#pragma once
// Registers the 2D colliders with the registry files are read through.

#include "engine/assets/TypeRegistry.h"

namespace engine {

void RegisterPhysics2DTypes(TypeRegistry& registry = TypeRegistry::Instance());

}  // namespace engine
