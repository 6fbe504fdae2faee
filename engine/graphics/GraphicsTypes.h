#pragma once
// Registers the graphics module's components with the registry files are read through, and its
// asset kinds: an image file as a texture, and as a sprite (by its import settings beside it, or
// over the whole image with its pivot at the centre and 100 pixels per unit; see SpriteImport.h).

#include "engine/assets/TypeRegistry.h"

namespace engine {

void RegisterGraphicsTypes(TypeRegistry& registry = TypeRegistry::Instance());

}  // namespace engine
