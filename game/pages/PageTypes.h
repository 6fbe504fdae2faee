#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the game's pages known to the scene files that hold them (the home, in-level, loading,
// win, lose, rate, time-up, hint, answer, popups, daily gift, notice and currency effect pages).
// Called once at start-up, before the main scene is read; calling it again is harmless.
void RegisterPageTypes(engine::TypeRegistry& registry);
