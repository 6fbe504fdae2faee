#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the classes of the game's services that asset files name known to the registry:
// localization and sounds. Called once at start-up, before any file is read; calling it again is
// harmless.
void RegisterServiceTypes(engine::TypeRegistry& registry);
