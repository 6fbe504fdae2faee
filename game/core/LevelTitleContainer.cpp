/*
 * Looks up titles by level id and refuses a second title for the same id.
 */
#include "game/core/LevelTitleContainer.h"

#include <stdexcept>

const LevelTitle* LevelTitleContainer::GetLevelTitle(const std::string& id) const {
    auto it = levelTitles.find(id);
    // Points into the map; later additions do not move the title.
    return it == levelTitles.end() ? nullptr : &it->second;
}

void LevelTitleContainer::AddLevelTitle(const std::string& id, LevelTitle levelTitle) {
    if (!levelTitles.emplace(id, std::move(levelTitle)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
}
