#include "game/core/EditorReference.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/TypeName.h"

bool CheckReference(const engine::Component& owner, bool isSet, std::string_view field) {
    if (isSet) return true;
    const std::string where = owner.HasGameObject() ? owner.gameObject()->name : owner.name;
    engine::Log::Error(ShortTypeName(typeid(owner)) + " on " + where + " has no " +
                       std::string(field));
    return false;
}
