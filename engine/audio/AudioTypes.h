#pragma once
// Registers the audio module's components with the registry files are read through.

#include "engine/assets/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry = TypeRegistry::Instance());

}  // namespace engine
