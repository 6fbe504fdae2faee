#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the gesture nodes known to the registry that level files are read through. Called once
// at start-up, before any level file is read; calling it again is harmless.
void RegisterInteractionTypes(engine::TypeRegistry& registry);
