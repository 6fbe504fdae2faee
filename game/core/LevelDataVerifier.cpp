/*
 * Finds level-order lines whose id has already occurred and blanks them in place. One pass gathers
 * their indexes, a second one clears them.
 */
#include "game/core/LevelDataVerifier.h"

#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/data/TextParse.h"

namespace {

// The text before the first ",", as written.
std::string_view FirstField(std::string_view line) {
    return line.substr(0, line.find(','));
}

}  // namespace

void LevelDataVerifier::VerifyAndCleanLevelsData(std::vector<std::string>& lines) {
    std::unordered_set<std::string> seen;
    std::vector<size_t> duplicates;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view id = FirstField(lines[i]);
        // Trimming only decides whether the id is blank. Ids are compared as written, so "a" and "
        // a" are two different ids.
        if (engine::Trim(id).empty()) continue;
        if (!seen.emplace(id).second) {
            engine::Log::Warning("=>Level with id: <color=red>\"" + std::string(id) +
                                 "\"</color> already exists.");
            duplicates.push_back(i);
        }
    }
    if (duplicates.empty()) {
        engine::Log::Info("<b><color=green>-->There is no duplicated levels<--</color></b>");
        return;
    }
    for (size_t i : duplicates) {
        // A copy, because FirstField returns a view into the line that the next statement clears.
        std::string id(FirstField(lines[i]));
        // Clearing instead of erasing keeps the gathered indexes of later lines valid.
        lines[i].clear();
        engine::Log::Info("=>Remove level with id: <color=green>\"" + id +
                          "\"</color> at line <color=red>" + std::to_string(i) + "</color>.");
    }
}
