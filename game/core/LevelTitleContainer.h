#pragma once

#include <string>
#include <unordered_map>

#include "engine/data/Json.h"
#include "game/core/LevelTitle.h"

// Level titles by level id.
class LevelTitleContainer {
public:
    LevelTitleContainer() { levelTitles.reserve(30); }

    // Null when the id has no title.
    const LevelTitle* GetLevelTitle(const std::string& id) const;
    // Throws std::invalid_argument when the id already has a title.
    void AddLevelTitle(const std::string& id, LevelTitle levelTitle);

    static void DescribeJson(engine::JsonMembers<LevelTitleContainer>& m) {
        m.Field("levelTitles", &LevelTitleContainer::levelTitles);
    }

private:
    std::unordered_map<std::string, LevelTitle> levelTitles;
};
