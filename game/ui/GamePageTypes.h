#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the game's pages known to the scene files that hold them (the home, in-level, loading,
// win, lose, rate, time-up, popups, daily gift and currency effect pages) and the level icon
// asset. Called once at start-up, before the main scene is read; calling it again is harmless.
void RegisterGamePageTypes(engine::TypeRegistry& registry);
