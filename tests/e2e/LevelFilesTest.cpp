/*
 * Checks levels from their description files up to a win in the booted game. One test takes the
 * example out of the documentation, adds it to a copy of the assets and plays it; another loads
 * the prefab of each level in the library and checks the parts it needs; the last plays the three
 * shipped levels, wrong objects first. The playing tests boot straight into a level through the
 * start options and use InPlay to wait until that level is up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/LevelRepository.h"
#include "game/levels/LevelLibrary.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageWin.h"
#include "support/TempFolder.h"
#include "tests/e2e/GameFixture.h"

// Levels as their files describe them, played through the whole game with the scripted finger.
namespace {

// Binary mode keeps the bytes as they are, with no line-end conversion. A file that can't be
// opened gives an empty string, which DocumentedExample passes on as an empty example for the test
// to report.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The block of docs/levels.md that follows its "example" mark, as the page shows it.
std::string DocumentedExample() {
    std::string page = ReadFile(std::string(KNOTWISE_SOURCE_DIR) + "/docs/levels.md");
    size_t mark = page.find("<!-- example -->");
    if (mark == std::string::npos) return {};
    // The search starts at the mark, so JSON blocks earlier on the page are passed over.
    size_t start = page.find("```json\n", mark);
    if (start == std::string::npos) return {};
    // Skips the opening fence: three backticks, "json" and the newline make 8 characters.
    start += 8;
    size_t end = page.find("\n```", start);
    // The + 1 keeps the newline before the closing fence. With start at 100 and end at 150 the
    // result is 51 characters, the last of them that newline.
    return end == std::string::npos ? std::string() : page.substr(start, end - start + 1);
}

class LevelFilesTest : public GameTest {
protected:
    // Waits until the game, started on the level, shows it in play.
    bool InPlay(GameRun& game, const std::string& id) {
        // The manager is tested for null first, since the wait begins before the game has
        // necessarily created it.
        return game.StepUntil([&] {
            GameManager* manager = game.manager();
            return game.Shown<UIPageGameplay>() && manager && manager->currentLevelPlayer &&
                   manager->currentLevelPlayer->id == id;
        });
    }
};

TEST_F(LevelFilesTest, TheDocumentedExampleJoinsTheGameAsItsOwnFileAndIsWonByTapping) {
    std::string example = DocumentedExample();
    ASSERT_FALSE(example.empty()) << "docs/levels.md has no example block";
    // The shipped data with the example dropped into the level folder, and nothing else changed.
    engine::testing_support::TempFolder folder;
    // Copying the whole tree lets the example be added without touching the shipped folder.
    std::filesystem::copy(FindAssetRoot(), folder / "assets",
                          std::filesystem::copy_options::recursive);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game below reads it.
    std::ofstream(folder / "assets/levels/Level_004.level.json") << example;

    // Capturing starts before the game boots, because the warning counted below comes from reading
    // the level files.
    engine::LogCapture log;
    GameRun game(store, {(folder / "assets").string(), "Level_004"});
    ASSERT_TRUE(InPlay(game, "Level_004")) << "started on the level asked for";
    GameManager* manager = game.manager();
    // Indices start at 0, so 3 is the fourth level.
    EXPECT_EQ(manager->levelRepository->GetLevelIndexFromId("Level_004"), 3)
        << "after the three shipped levels, by its order key";
    EXPECT_EQ(manager->levelRepository->GetLevelById("Level_004").time, 30);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "Level_004.level.json: texts: no texts in Vietnamese"),
        1)
        << "English stands in for the languages the example leaves out";

    game.StepFor(0.2f);
    game.TapObject("Square");
    game.StepFor(1);
    EXPECT_FALSE(game.Shown<UIPageWin>()) << "the square is not the answer";
    game.TapObject("Circle");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    EXPECT_EQ(game.Page<UIPageWin>()->winText->text, "Well rounded!");
}

// A level file added to the folder is checked by the tests without being named anywhere.
TEST_F(LevelFilesTest, EveryLevelFileBuildsALevelTheGameCanPlay) {
    GameRun game(store);
    ASSERT_TRUE(game.StepUntil([&] { return game.manager() != nullptr; }));
    const auto& levels = LevelLibrary::Current().levels();
    // Without this an empty library would pass, as the loop would check nothing.
    ASSERT_FALSE(levels.empty());
    for (const LevelDescription& level : levels) {
        SCOPED_TRACE(level.path);
        std::shared_ptr<engine::GameObject> prefab;
        // The pointer is declared outside the macro because the assignment runs in the macro's own
        // block and the result is needed after it.
        ASSERT_NO_THROW(prefab = engine::AssetDatabase::Current().Load<engine::GameObject>(
                            engine::AssetCatalog::Current().PathOf(level.id)));
        auto* player = prefab->GetComponent<LevelPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->root && player->hint);
    }
}

TEST_F(LevelFilesTest, EachShippedLevelIsWonByTappingItsObjectAndNoOther) {
    struct Case {
        const char* id;
        std::vector<std::string> wrong;
        const char* right;
    };
    // The first level has no wrong objects listed, so for it the check before the right tap only
    // shows that the level is not won by itself.
    for (const Case& c : {Case{"Level_001", {}, "Star"}, Case{"Level_002", {"Moon"}, "Sun"},
                          Case{"Level_003", {"LeftKey", "MiddleKey"}, "RightKey"}}) {
        SCOPED_TRACE(c.id);
        // Each case boots its own game, which is gone before the next one starts, while the store
        // is shared by all three.
        GameRun game(store, {FindAssetRoot(), c.id});
        ASSERT_TRUE(InPlay(game, c.id));
        ASSERT_TRUE(game.StepUntil([&] { return game.TapStepWaits(); }));
        for (const std::string& name : c.wrong) {
            game.TapObject(name);
            // Time passes after each wrong tap so that a mistaken win would have a chance to show
            // before the check.
            game.StepFor(0.5f);
        }
        EXPECT_FALSE(game.Shown<UIPageWin>());
        game.TapObject(c.right);
        EXPECT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    }
}

}  // namespace
