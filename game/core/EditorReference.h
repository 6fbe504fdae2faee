#pragma once
// A reference that the scene data should have set and did not: reported with the component's
// type and object, so the component can skip its work instead of failing.

#include <string_view>

#include "engine/core/Component.h"

// True when `isSet`; otherwise logs "<Type> on <object> has no <field>" and returns false.
bool CheckReference(const engine::Component& owner, bool isSet, std::string_view field);

// The same for a reference the component cannot do without: throws the engine's missing-object
// error with that text.
void RequireReference(const engine::Component& owner, bool isSet, std::string_view field);
