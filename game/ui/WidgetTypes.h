#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the page framework, the shared widgets and the variable bindings known to the scene
// files. Called once at start-up, before any file is read; calling it again is harmless.
void RegisterWidgetTypes(engine::TypeRegistry& registry);
