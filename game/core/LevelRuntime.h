#pragma once

#include <string>

#include "engine/data/JsonMembers.h"

// One level's record in the level table: where it stands in the level-order text and the best
// result the player has reached in it.
class LevelRuntime {
public:
    std::string id;
    int time = 0;  // time limit in seconds
    int star = 0;  // 0 = not completed, else 1 to 3
    bool isSpecial = false;
    bool isHot = false;

    bool IsCompleted() const { return star > 0; }

    bool operator==(const LevelRuntime&) const = default;

    // The saved members, in this order.
    static void DescribeJson(engine::JsonMembers<LevelRuntime>& m) {
        m.Field("id", &LevelRuntime::id)
            .Field("time", &LevelRuntime::time)
            .Field("star", &LevelRuntime::star)
            .Field("isSpecial", &LevelRuntime::isSpecial)
            .Field("isHot", &LevelRuntime::isHot);
    }
};
