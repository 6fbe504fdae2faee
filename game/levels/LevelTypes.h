#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the level player and the hint kinds known to the level files, and the level files known
// to the asset database as prefabs. Called once at start-up, before any level file is read;
// calling it again is harmless.
void RegisterLevelTypes(engine::TypeRegistry& registry);
