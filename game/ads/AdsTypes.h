#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the advertising classes known to the scene files. Called once at start-up, before any
// file is read; calling it again is harmless.
void RegisterAdsTypes(engine::TypeRegistry& registry);
