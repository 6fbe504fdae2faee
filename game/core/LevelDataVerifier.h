#pragma once

#include <string>
#include <vector>

// Cleans the level-order lines before the level table reads them: a level id that stands on more
// than one line keeps its first line, and every later one is blanked (the table skips blank
// lines), so a copy-paste slip in the editor cannot put a level twice into the play order.
class LevelDataVerifier {
public:
    static void VerifyAndCleanLevelsData(std::vector<std::string>& lines);
};
