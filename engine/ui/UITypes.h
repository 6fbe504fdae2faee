#pragma once
// Registers the interface components with the registry files are read through.

#include "engine/assets/TypeRegistry.h"

namespace engine {

void RegisterUITypes(TypeRegistry& registry = TypeRegistry::Instance());

}  // namespace engine
