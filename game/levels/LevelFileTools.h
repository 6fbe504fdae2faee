#pragma once
// The level tools run over a level file (knotwise-level, docs/levels.md). Each builds the level
// object from the file as the game does, runs its tool on it, and writes what the tool changed
// back into the file's own text: only the values that changed are rewritten, and what is added
// takes the layout of its neighbours, so a file keeps its form and nothing else in it moves.
// A failure is an engine::AssetError naming the file; the text is then left as it was.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ReadContext;
}

class LevelFileTools {
public:
    struct Generated {
        std::string text;
        // The copies' names, in order.
        std::vector<std::string> names;
    };

    // Numbers the RemoveListHint and RemoveActionListHint nodes below `root` (a path from the
    // level's root, as references name objects: "Tree", "Objects/Table"; empty for the level's
    // root itself) in tree order. A node that has its number already is left as written.
    static std::string NumberHints(std::string_view text, engine::ReadContext& ctx,
                                   const std::string& root = std::string());

    // Runs the GenerateTransform of the object at `object` (a path under "Objects") and writes
    // its copies into that object's children. The template must be one of the level's objects; a
    // copy whose name a sibling has already is refused, as the level could not load.
    static Generated Generate(std::string_view text, engine::ReadContext& ctx,
                              const std::string& object);
};
