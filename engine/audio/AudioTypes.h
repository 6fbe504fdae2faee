#pragma once
// Registers the audio module's components with the registry files are read through, and its asset
// kind: a WAV file as an audio clip named like the file.

#include "engine/assets/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry = TypeRegistry::Instance());

}  // namespace engine
