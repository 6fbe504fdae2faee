#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the core classes that asset files name known to the registry: data-asset variables,
// sets and events, and the hint base. Called once at start-up, before any file is read; calling
// it again is harmless.
void RegisterCoreTypes(engine::TypeRegistry& registry);
