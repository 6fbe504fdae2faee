#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the level model's classes known to the registry that level files are read through: the
// node base and containers, the level player, the hint providers and the hint pages. Called once
// at start-up, before any level file is read; calling it again is harmless.
void RegisterMechanicsTypes(engine::TypeRegistry& registry);
