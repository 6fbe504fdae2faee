/*
 * Checks that graphics components and sprites come out of files as written. The first test reads a
 * prefab with a camera, a sprite and a line; the fixture tests put a settings file beside an image
 * and load the sprite through AssetDatabase; the last one reads the project's own pictures. The
 * graphics types are registered and the database root is set before anything is loaded. Loaded
 * sprites are cached, so a test that changes the settings after a successful load has to clear the
 * database first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/PrefabReader.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"

using namespace engine;

TEST(GraphicsFromFileTest, ComponentsAndSpritesLoadFromPrefabs) {
    RegisterGraphicsTypes();
    Engine engine;
    auto root = std::filesystem::temp_directory_path() / "graphics_from_file";
    std::filesystem::create_directories(root);
    Texture2D tex(4, 2);
    // One marked pixel, by which the loaded texture is recognised below.
    tex.SetPixel(3, 1, Color::red());
    tex.SavePNG((root / "dot.png").string());
    AssetDatabase::Current().SetRoot(root.string());

    auto prefab =
        PrefabReader::PrefabFromText(R"({"objects": [{"id": 1, "name": "Scene", "components": [
        {"type": "Camera", "fields": {"orthographicSize": 6.25, "transparencySortAxis": [0, 1, 0]}},
        {"type": "SpriteRenderer", "fields": {"sprite": "dot.png", "color": [1, 0.5, 0],
                                              "flipX": true, "sortingLayerID": 1, "sortingOrder": 4}},
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 2, 0]], "startWidth": 0.2,
                                            "numCapVertices": 90, "loop": true}}]}]})",
                                     "scene.json", &AssetDatabase::Current());
    GameObject* go = GameObject::Instantiate(prefab.get());
    // The picture has been read by now, so the texture checks below do not need the file.
    std::filesystem::remove_all(root);

    auto* cam = go->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.25f);
    EXPECT_EQ(cam->transparencySortAxis, Vector3(0, 1, 0));
    auto* sr = go->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr->sprite);
    // 4 by 2 pixels at the default of 100 per unit.
    EXPECT_EQ(sr->sprite->size(), Vector2(0.04f, 0.02f));
    EXPECT_EQ(sr->sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sr->sprite->texture()->GetPixel(3, 1), Color::red());
    // The file gives three numbers; the alpha left out becomes 1.
    EXPECT_EQ(sr->color, Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(sr->flipX);
    // The file gives the layer by id, and the name is looked up from it.
    EXPECT_EQ(sr->sortingLayerName(), "Interactable");
    EXPECT_EQ(sr->sortingOrder, 4);
    auto* line = go->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 0));
    EXPECT_EQ(line->numCapVertices, 90);
    EXPECT_TRUE(line->loop);
}

namespace {

// A 8 x 4 image in a folder of its own, with import settings beside it when given.
class SpriteImportTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterGraphicsTypes();
        std::filesystem::create_directories(root_);
        // 8 by 4 pixels: the size that the rectangles and borders of the tests are measured
        // against.
        Texture2D(8, 4).SavePNG((root_ / "dot.png").string());
        AssetDatabase::Current().SetRoot(root_.string());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Settings(const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the next load. It replaces earlier settings.
        std::ofstream((root_ / "dot.png.json").string()) << text;
    }
    // Built from the database's own root, so that it matches the path in the error messages.
    std::string SettingsPath() const { return AssetDatabase::Current().root() + "/dot.png.json"; }

    Engine engine_;
    // Of its own per test and process: ctest runs the tests side by side.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() /
        ("sprite_import_" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(getpid()));
};

}  // namespace

TEST_F(SpriteImportTest, SettingsBesideTheImageShapeTheSprite) {
    // The rectangle is x, y, width, height, so 6 by 3 pixels at 2 per unit make a sprite of 3 by
    // 1.5. The border runs left, bottom, right, top.
    Settings(R"({"pixelsPerUnit": 2, "pivot": [0, 1], "rect": [2, 1, 6, 3],
                 "border": [1, 0, 2, 1.5]})");
    auto sprite = AssetDatabase::Current().Load<Sprite>("dot.png");
    EXPECT_EQ(sprite->rect(), Rect(2, 1, 6, 3));
    EXPECT_EQ(sprite->pivot(), Vector2(0, 1));
    EXPECT_EQ(sprite->size(), Vector2(3, 1.5f));
    EXPECT_EQ(sprite->border(), (SpriteBorder{1, 0, 2, 1.5f}));
    // The rectangle selects a part of the texture and does not cut the texture down to it.
    EXPECT_EQ(sprite->texture()->width(), 8);

    // Without this the sprite from the cache would come back and the new settings would not be
    // read.
    AssetDatabase::Current().Clear();
    Settings(R"({"border": [3, 1, 3, 1]})");
    sprite = AssetDatabase::Current().Load<Sprite>("dot.png");
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 8, 4)) << "members left out keep their defaults";
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(sprite->border(), (SpriteBorder{3, 1, 3, 1}));
}

TEST_F(SpriteImportTest, BadSettingsAreAnErrorNamingTheirFile) {
    struct Case {
        const char* settings;
        const char* says;
    };
    // The range cases against the 8 by 4 image: a rectangle from x 4 with width 8 ends at 12;
    // borders of 5 and 5 need 10 of 8 pixels; a right border of 5 does not fit a rectangle 4 wide,
    // though it would fit the image. The others are a misspelt member, wrong types or counts, a
    // negative border and broken JSON.
    for (const Case& c : {
             Case{R"({"pixelsPerUnit": 100, "pivott": [0, 0]})", "unknown member \"pivott\""},
             Case{R"({"border": [1, 2, 3]})", "border: expected [left, bottom, right, top]"},
             Case{R"({"rect": [0, 0, "8", 4]})", "rect: expected [x, y, width, height] of numbers"},
             Case{R"({"pixelsPerUnit": "many"})", "pixelsPerUnit: expected a number"},
             Case{R"({"pixelsPerUnit": 0})", "pixels per unit must be positive"},
             Case{R"({"rect": [4, 0, 8, 4]})", "must lie inside"},
             Case{R"({"border": [5, 0, 5, 0]})", "border is larger than the rectangle"},
             Case{R"({"rect": [0, 0, 4, 4], "border": [0, 0, 5, 0]})", "border is larger"},
             Case{R"({"border": [-1, 0, 0, 0]})", "must not be negative"},
             Case{R"([1, 2])", "expected an object"},
             Case{R"({"border": [1,)", "not valid JSON"},
         }) {
        SCOPED_TRACE(c.settings);
        Settings(c.settings);
        try {
            AssetDatabase::Current().Load<Sprite>("dot.png");
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            std::string message = e.what();
            // The error has to name the settings file, not the image that was asked for.
            EXPECT_NE(message.find(SettingsPath() + ": "), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
    // There is no Clear() before this load, so a failed load must not leave an entry in the cache.
    Settings(R"({"border": [1, 1, 1, 1]})");
    EXPECT_EQ(AssetDatabase::Current().Load<Sprite>("dot.png")->border(),
              (SpriteBorder{1, 1, 1, 1}))
        << "a failed load is read again once the settings are mended";
}

TEST(SpriteImportCommittedTest, TheSlicedPicturesCarryTheirBorders) {
    RegisterGraphicsTypes();
    Engine engine;
    // The project's own asset folder, taken relative to the working folder.
    AssetDatabase::Current().SetRoot("assets");
    for (const char* sliced : {"sprites/ui/panel.png", "sprites/ui/button.png",
                               "sprites/ui/cell.png", "sprites/ui/bar_frame.png"}) {
        SCOPED_TRACE(sliced);
        const SpriteBorder& b = AssetDatabase::Current().Load<Sprite>(sliced)->border();
        // The smallest of the four sides is above zero, so every side has a border.
        EXPECT_GT(std::min({b.left, b.bottom, b.right, b.top}), 0);
    }
    auto sun = AssetDatabase::Current().Load<Sprite>("sprites/levels/sun.png");
    // A picture that is not sliced has no border and uses its whole area.
    EXPECT_TRUE(sun->border().isZero());
    EXPECT_EQ(sun->rect(), Rect(0, 0, 256, 256));
    // Named by the file alone, so a list of sprites is searched by the names the game gives.
    EXPECT_EQ(sun->name, "sun");
    EXPECT_EQ(sun->texture()->name, "sun");
}
