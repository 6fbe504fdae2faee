#pragma once
// Registers the classes of the game's services that asset files name: localization, sounds,
// data-asset variables and events. Called once at start-up, before any file is read.

#include "engine/assets/TypeRegistry.h"

void RegisterServiceTypes(engine::TypeRegistry& registry = engine::TypeRegistry::Instance());
