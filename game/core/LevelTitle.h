#pragma once

#include <string>

#include "engine/data/JsonMembers.h"

// A level's title in Vietnamese and in English.
class LevelTitle {
public:
    std::string Vi;
    std::string En;

    bool operator==(const LevelTitle&) const = default;

    static void DescribeJson(engine::JsonMembers<LevelTitle>& m) {
        m.Field("Vi", &LevelTitle::Vi).Field("En", &LevelTitle::En);
    }
};
