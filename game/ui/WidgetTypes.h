#pragma once
// Registers the page framework and the shared widgets for the scene files. Called once at
// start-up, before any file is read; the game's pages register themselves beside it.

#include "engine/assets/TypeRegistry.h"

void RegisterWidgetTypes(engine::TypeRegistry& registry = engine::TypeRegistry::Instance());
