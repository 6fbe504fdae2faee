#pragma once
// Registers the animation module's components and data assets with the registry files are read
// through.

#include "engine/assets/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry = TypeRegistry::Instance());

}  // namespace engine
