/*
 * Reports an unset reference in one of two ways, by a logged error or by an exception, with the
 * same text. The text is built only once the reference is known to be missing, so a passing check
 * costs no string work.
 */
#include "game/core/EditorReference.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/TypeName.h"

namespace {

std::string Missing(const engine::Component& owner, std::string_view field) {
    // A component without a game object is reported under its own name.
    const std::string where = owner.HasGameObject() ? owner.gameObject()->name : owner.name;
    return ShortTypeName(typeid(owner)) + " on " + where + " has no " + std::string(field);
}

}  // namespace

bool CheckReference(const engine::Component& owner, bool isSet, std::string_view field) {
    if (isSet) return true;
    engine::Log::Error(Missing(owner, field));
    return false;
}

void RequireReference(const engine::Component& owner, bool isSet, std::string_view field) {
    if (!isSet) throw engine::MissingReferenceException(Missing(owner, field));
}
