#pragma once
// One level as its file under assets/levels/ describes it (docs/levels.md): its place in the play
// order, its texts in every language, its voice, its objects and its node tree. Everything else
// the game knows of a level (its prefab, catalog entry, level-order line, localization keys and
// voice entry) is made from this. The file's name is the level's id:
// levels/Level_002.level.json is the level Level_002.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Application.h"

namespace engine {
class GameObject;
class ReadContext;
}  // namespace engine

// What the player reads of a level in one language.
struct LevelTexts {
    std::string title;
    std::string start;
    std::string win;
    // Shown one at a time on the hint page.
    std::vector<std::string> hint;
    // Shown after the hints on the answer page.
    std::string answer;

    // The text of the hint key: the hint lines, then the answer, one per line.
    std::string HintAndAnswer() const;
};

class LevelDescription {
public:
    static constexpr const char* FileSuffix = ".level.json";
    // The localization keys of a level's texts, as the game reads them.
    static constexpr const char* TitleKey = "{0}";
    static constexpr const char* StartTextKey = "StartText.{0}";
    static constexpr const char* WinKey = "Win.{0}";
    static constexpr const char* HintKey = "Hint.{0}";

    std::string id;
    // Under the asset root.
    std::string path;
    // Levels are played in increasing order key.
    double orderKey = 0;
    // The time limit in seconds.
    int time = 0;
    bool isSpecial = false;
    bool isHot = false;
    // The recording per language, English first.
    std::vector<std::pair<engine::SystemLanguage, std::string>> voice;
    // English first, then every other language the file or the game offers; a language the file
    // leaves out, or a text it leaves out, is the English one.
    std::vector<std::pair<engine::SystemLanguage, LevelTexts>> texts;

    // The id of a level file's path ("levels/Level_002.level.json" is "Level_002"); empty for a
    // path that is no level file.
    static std::string IdOfPath(const std::string& path);

    // Reads everything but the objects and the tree, which BuildPrefab reads, and logs a warning
    // naming the texts that fall back to English. `file` names the file in messages. Throws
    // engine::AssetError naming the file and the place in it.
    static LevelDescription Read(const engine::Json& document, const std::string& path,
                                 const std::string& file);

    // "id,time,isSpecial,isHot", as the level table reads the play order.
    std::string OrderLine() const;

    // The level object: a root named after the level with its LevelPlayer, the objects under
    // "Objects", the node tree ("Tree" unless named) and the hint provider "Hint". References
    // inside the level are paths from the root. A sprite whose file is missing is a warning: the
    // object is then drawn without one.
    static std::shared_ptr<engine::GameObject> BuildPrefab(const engine::Json& document,
                                                           engine::ReadContext& ctx);
};
