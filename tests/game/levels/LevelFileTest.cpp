/*
 * Checks how level files in JSON turn into level objects, parsed descriptions and library entries.
 * The fixture writes variants of one sample level into a temporary folder that serves as the asset
 * root. From there a test loads the written file as a prefab, parses the text alone into a
 * LevelDescription, or lets LevelLibrary read the folder and fill the catalog, texts and voices.
 * The database, catalog and library are reached through Current() rather than owned by the tests,
 * so the fixture points the database at its own folder before a test body runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameTypes.h"
#include "game/interaction/Tap.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/LevelPlayer.h"
#include "game/levels/ListHint.h"
#include "game/mechanics/Sequence.h"
#include "game/services/AudioContainer.h"
#include "game/services/LocalizableLanguages.h"
#include "game/services/LocalizationSettings.h"
#include "support/TempFolder.h"

namespace {

using engine::Json;
using engine::LogLevel;

// A level in a folder of its own: a sky holding a sun (with a picture) and a moon (whose picture
// is missing), and a tree that waits for a tap on the sun, then wins.
constexpr const char* kLevel = R"({
  "order": {"key": 50, "time": 30},
  "voice": "sounds/sun.wav",
  "texts": {
    "English": {"title": "Sun", "start": "Go", "win": "Yes", "hint": ["One", "Two"],
                "answer": "Tap the sun."},
    "French": {"title": "Soleil", "hint": "Un"}
  },
  "objects": [
    {"name": "Sky", "children": [
      {"name": "Sun", "sprite": "sprites/sun.png", "size": [2, 1], "position": [1, 2],
       "layer": "Tap"},
      {"name": "Moon", "sprite": "sprites/missing.png", "collider": "circle", "size": [3, 2],
       "layer": 7}
    ]}
  ],
  "tree": {"node": "Control.Sequence", "children": [
    {"node": "Flow.Interaction.Tap",
     "fields": {"target": "Objects/Sky/Sun", "layerMask": ["Tap"],
                "onEndRun": [{"target": "Hint", "method": "RemoveHint", "argument": 0}]}},
    {"name": "Win", "node": "BroadcastMessage.LevelWin"}
  ]}
})";

// GoogleTest builds a new fixture object for each TEST_F, so a test starts with a folder that
// holds the sun's picture and no level file until it writes one.
class LevelFileTest : public ::testing::Test {
protected:
    LevelFileTest() {
        RegisterGameTypes();
        // The sample names this layer both ways, as "Tap" for the sun and as 7 for the moon.
        // Without the name registered here, the sun's layer and the tap's layerMask could not be
        // resolved.
        engine::LayerMask::SetLayerName(7, "Tap");
        assets.SetRoot(folder.path().string());
        // A square picture: fitted into a 2 x 1 box it keeps its proportions.
        std::filesystem::create_directories(folder / "sprites");
        // Only the sun's picture is made. The moon's stays absent, which is what brings out the
        // missing picture warning.
        engine::Texture2D(40, 40).SavePNG((folder / "sprites/sun.png").string());
    }

    // The parent folders are made first because an ofstream does not create them. The stream is a
    // temporary, so it is flushed and closed when the statement ends, before a later load reads
    // the file.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << text;
    }
    // The example with one change.
    static std::string Changed(const std::function<void(Json&)>& change) {
        // The sample is parsed afresh on each call, so a change made for one case does not leak
        // into the next.
        Json doc = Json::parse(kLevel);
        change(doc);
        return doc.dump();
    }
    // Parses the text without writing a file. The level's id comes from the file name inside the
    // path, so a test can try ids such as "Level_050,abc" by passing them here.
    LevelDescription Read(const std::string& text, const std::string& id = "Level_050") {
        std::string path = "levels/" + id + ".level.json";
        return LevelDescription::Read(Json::parse(text), path, path);
    }

    // Members are built from the top down and destroyed from the bottom up, so the engine exists
    // before the folder and outlives it.
    engine::Engine engine;
    engine::testing_support::TempFolder folder;
    engine::AssetDatabase& assets = engine::AssetDatabase::Current();
};

// Gives the component of type T on the object at a path below root. Null stands for two cases: no
// object at the path, or an object without such a component.
template <class T>
T* On(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

TEST_F(LevelFileTest, TheFileBuildsTheLevelObjectWithItsReferencesByPath) {
    Write("levels/Level_050.level.json", kLevel);
    engine::LogCapture log;
    // The returned handle owns the prefab and root only borrows from it, so level has to stay in
    // scope for as long as the raw pointers below are used.
    auto level = assets.LoadPrefab("levels/Level_050.level.json");
    engine::GameObject* root = level.get();
    EXPECT_EQ(root->name, "Level_050");
    // The level object is named after the file, and its three parts come in a fixed order whatever
    // the order of members in the JSON: the objects, the tree, then the hint.
    ASSERT_EQ(root->transform()->childCount(), 3);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name, "Objects");
    EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->name, "Tree");
    EXPECT_EQ(root->transform()->GetChild(2)->gameObject()->name, "Hint");

    auto* player = root->GetComponent<LevelPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->root.get(), On<Control::Sequence>(root, "Tree"));
    EXPECT_EQ(player->hint.get(), On<ListHint>(root, "Hint"));

    engine::GameObject* sun = root->transform()->Find("Objects/Sky/Sun")->gameObject();
    EXPECT_EQ(sun->transform()->localPosition(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(sun->layer(), 7);
    // The sun names no collider, so it gets a box, and the box takes the whole "size" of 2 x 1,
    // not the smaller area the picture covers.
    ASSERT_NE(sun->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(sun->GetComponent<engine::BoxCollider2D>()->size, engine::Vector2(2, 1));
    auto* picture = sun->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite);
    // The 40 x 40 picture is square, so the lower side of the 2 x 1 box limits it: it is drawn at
    // 1 x 1 instead of being stretched to 2 x 1.
    EXPECT_EQ(picture->sprite->size(), engine::Vector2(1, 1));

    engine::GameObject* moon = root->transform()->Find("Objects/Sky/Moon")->gameObject();
    ASSERT_NE(moon->GetComponent<engine::CircleCollider2D>(), nullptr);
    // The circle has to fit inside the 3 x 2 box, so the shorter side counts: 2 / 2 = 1, where the
    // longer side would give 1.5.
    EXPECT_FLOAT_EQ(moon->GetComponent<engine::CircleCollider2D>()->radius, 1);
    ASSERT_NE(moon->GetComponent<engine::SpriteRenderer>(), nullptr);
    // A missing picture does not fail the load. The renderer is still added, without a sprite, and
    // one warning gives the place in the file and the full path that was tried.
    EXPECT_FALSE(moon->GetComponent<engine::SpriteRenderer>()->sprite);
    EXPECT_EQ(log.Count(LogLevel::Warning, "objects[0].children[1].sprite: no picture at " +
                                               assets.FullPath("sprites/missing.png")),
              1);

    // A path to an object stands for its component of the kind the field wants.
    auto* tap = On<Flow::Interaction::Tap>(root, "Tree/Tap");
    // This node has no "name" in the file, so it is called after the last part of its type:
    // Flow.Interaction.Tap becomes Tap and is found at Tree/Tap.
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->target.get(), sun->GetComponent<engine::BoxCollider2D>());
    // A list of layer names becomes a bit mask. "Tap" is layer 7, so the one bit set is 1 << 7 =
    // 128.
    EXPECT_EQ(static_cast<int>(tap->layerMask), 1 << 7);
    ASSERT_EQ(tap->onEndRun.persistentListeners().size(), 1u);
    // The listener gives just the path "Hint". The target becomes the ListHint on that object, the
    // component that has the RemoveHint method.
    EXPECT_EQ(tap->onEndRun.persistentListeners()[0].target.object(), On<ListHint>(root, "Hint"));

    // References between objects must be redirected when the level is copied. If they were not,
    // the copy's tap would wait on the collider of the prefab's sun.
    engine::GameObject* copy = engine::GameObject::Instantiate(root);
    EXPECT_EQ(On<Flow::Interaction::Tap>(copy, "Tree/Tap")->target.get(),
              On<engine::BoxCollider2D>(copy, "Objects/Sky/Sun"));
}

// An object with a rectangle is an interface element: the rectangle first, then its place, in
// whatever order the file names them.
TEST_F(LevelFileTest, ARectMakesAnInterfaceElementAtItsPlace) {
    // In the written text "position" comes before "rect", whether keys are sorted or kept as
    // inserted. A reader that applied members as it met them would set the place before the
    // rectangle exists.
    Write("levels/Level_050.level.json", Changed([](Json& d) {
              d["objects"][0]["children"][0]["position"] = {1, 2};
              d["objects"][0]["children"][0]["rect"] = {300, 120};
          }));
    auto level = assets.LoadPrefab("levels/Level_050.level.json");
    engine::GameObject* sun = level->transform()->Find("Objects/Sky/Sun")->gameObject();
    // The rectangle is the object's own transform, not a component beside it, hence the cast of
    // transform().
    auto* rect = dynamic_cast<engine::RectTransform*>(sun->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(300, 120));
    EXPECT_EQ(rect->localPosition(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(sun->layer(), 7);
}

TEST_F(LevelFileTest, TheOrderAndTheTextsFallBackToEnglishWithAWarning) {
    engine::LogCapture log;
    LevelDescription level = Read(kLevel);
    EXPECT_EQ(level.id, "Level_050");
    // The line holds the id, the time and two flags, which are false when the file leaves them
    // out. The order key 50 is not part of it; it only decides where the line goes in the list.
    EXPECT_EQ(level.OrderLine(), "Level_050,30,false,false");
    // A voice written as a plain string counts as the English recording. The other form is an
    // object keyed by language, which must contain English.
    EXPECT_EQ(level.voice,
              (decltype(level.voice){{engine::SystemLanguage::English, "sounds/sun.wav"}}));
    // There is one entry per supported language, including those the file says nothing about, in
    // the order of LanguageList. That order is why index 1 below is French.
    ASSERT_EQ(level.texts.size(), LocalizableLanguages::LanguageList.size());
    EXPECT_EQ(level.texts[0].first, engine::SystemLanguage::English);
    EXPECT_EQ(level.texts[0].second.HintAndAnswer(), "One\nTwo\nTap the sun.");
    const LevelTexts& french = level.texts[1].second;
    EXPECT_EQ(french.title, "Soleil");
    EXPECT_EQ(french.win, "Yes");
    // The fallback works member by member. French has its own hint, given as a single string and
    // taken as one line, while its missing answer comes from English.
    EXPECT_EQ(french.HintAndAnswer(), "Un\nTap the sun.");
    for (const auto& [language, texts] : level.texts)
        if (language == engine::SystemLanguage::Japanese) {
            EXPECT_EQ(texts.title, "Sun");
        }
    EXPECT_EQ(log.Count(LogLevel::Warning, "texts.French: no start, win, answer text"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "texts: no texts in Vietnamese, Japanese, Chinese"), 1);
    // Two warnings cover everything: one for French, which has gaps, and one that gathers the
    // languages with no texts at all. A language is not reported in both.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// Two tables of broken samples. The first holds faults that reading the description finds, the
// second those that show when the prefab is built. Each case changes an intact sample in one
// place, so the expected message can only stem from that change.
TEST_F(LevelFileTest, BadFilesNameThePlaceInTheFile) {
    struct Case {
        std::function<void(Json&)> change;
        const char* message;
    };
    // The return type is spelled out as Json& because a plain auto return would give a copy, and
    // the edits would then miss the document.
    auto english = [](Json& d) -> Json& { return d["texts"]["English"]; };
    const Case header[] = {
        {[](Json& d) { d.erase("order"); }, R"(missing member "order")"},
        {[](Json& d) { d["order"]["time"] = 0; },
         "order.time: the time limit is a number of seconds above 0"},
        {[](Json& d) { d["order"]["key"] = "first"; }, "order.key: expected a number"},
        {[](Json& d) { d["order"]["often"] = true; },
         "order.often: unknown member of the order (key, time, special, hot)"},
        {[](Json& d) { d["texts"].erase("English"); },
         R"(texts: missing member "English": every level has its texts in English)"},
        {[&](Json& d) { english(d).erase("answer"); }, R"(texts.English: missing member "answer")"},
        {[&](Json& d) { english(d)["hint"] = Json::array(); },
         "texts.English.hint: expected at least one hint line"},
        {[&](Json& d) { english(d)["win"] = " "; }, "texts.English.win: the text is empty"},
        {[](Json& d) { d["texts"]["Frensh"] = Json::object(); },
         R"(texts.Frensh: "Frensh" is not a language name)"},
        {[](Json& d) {
             // nlohmann json reads this list of one pair with a string first as an object, so it
             // means {"French": "a.wav"}.
             d["voice"] = {{"French", "a.wav"}};
         },
         R"(voice: missing member "English")"},
        {[](Json& d) { d["colour"] = 1; },
         "colour: unknown member of a level (order, voice, texts, objects, tree)"},
    };
    for (const Case& c : header) {
        try {
            Read(Changed(c.change));
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the remaining cases.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("levels/Level_050.level.json: ") + c.message);
        }
    }
    // The play order is a list of comma-separated fields headed by the id.
    EXPECT_THROW(
        {
            try {
                // An id with a comma would add a field: the order line would read
                // "Level_050,abc,30,false,false", with five fields in place of four.
                Read(kLevel, "Level_050,abc");
            } catch (const engine::AssetError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "levels/Level_050,abc.level.json: the level id \"Level_050,abc\" (the "
                          "file's name) holds a comma");
                // Thrown again so that the surrounding EXPECT_THROW sees the error after its text
                // has been checked.
                throw;
            }
        },
        engine::AssetError);
    // A blank id would be passed over by the level table.
    EXPECT_THROW(Read(kLevel, "  "), engine::AssetError);

    auto sun = [](Json& d) -> Json& { return d["objects"][0]["children"][0]; };
    auto tap = [](Json& d) -> Json& { return d["tree"]["children"][0]; };
    // Names matter here because references are paths. Copying the tap over the win node gives two
    // children of Tree called Tap, and "Tree/Tap" would no longer point to one object; a "/"
    // inside a name would break paths as well.
    const Case prefab[] = {
        {[&](Json& d) { tap(d)["fields"]["target"] = "Objects/Sky/Sunn"; },
         "tree.children[0].fields.target: no object is at the path Objects/Sky/Sunn"},
        {[&](Json& d) { tap(d)["fields"]["target"] = "Tree"; },
         "tree.children[0].fields.target: Tree: expected a reference to a Collider2D"},
        {[&](Json& d) { tap(d)["fields"]["target"] = 5; },
         "tree.children[0].fields.target: expected the path of an object, or null"},
        {[&](Json& d) { tap(d)["fields"]["onEndRun"][0]["method"] = "Shine"; },
         "tree.children[0].fields.onEndRun[0].target: Hint: GameObject has no bindable method "
         "Shine"},
        {[&](Json& d) { d["tree"]["children"][1] = tap(d); },
         "tree.children[1].node: another object under Tree is named Tap"},
        {[](Json& d) { d["objects"][0]["children"][1]["name"] = "Sun"; },
         "objects[0].children[1].name: another object under Sky is named Sun"},
        {[&](Json& d) { sun(d)["name"] = "Sun/Day"; },
         R"(objects[0].children[0].name: a name cannot hold "/")"},
        {[](Json& d) { d["tree"]["node"] = "Control.Sequense"; },
         "tree.node: unknown component type Control.Sequense"},
        {[](Json& d) { d["tree"]["children"][1]["node"] = "BoxCollider2D"; },
         "tree.children[1].node: BoxCollider2D is not a node"},
        {[&](Json& d) { sun(d)["layer"] = "Tapp"; },
         R"(objects[0].children[0].layer: no physics layer is named "Tapp")"},
        {[&](Json& d) { sun(d)["collider"] = "oval"; },
         R"(objects[0].children[0].collider: expected "box", "circle" or "none")"},
        {[&](Json& d) {
             // One side at 0 is enough to refuse a size, even though the other is fine.
             sun(d)["size"] = {2, 0};
         },
         "objects[0].children[0].size: a size is above 0 both ways"},
        {[&](Json& d) {
             // The rule for a rectangle differs from that for a size: 0 is allowed and only a
             // negative side is refused.
             sun(d)["rect"] = {100, -1};
         },
         "objects[0].children[0].rect: a rectangle is not below 0 either way"},
        {[&](Json& d) {
             // The number 3 is not turned into true. The message leads through the components list
             // down to the single field.
             sun(d)["components"] = R"([{"type": "SpriteRenderer", "fields": {"flipX": 3}}])"_json;
         },
         "objects[0].children[0].components[0].fields.flipX: expected true or false"},
        {[&](Json& d) { sun(d)["colour"] = 1; },
         "objects[0].children[0].colour: unknown member of an object"},
    };
    engine::LogCapture quiet;  // the moon's missing picture, every time
    for (const Case& c : prefab) {
        // The same path is written again for each case, so LoadPrefab has to read the new text and
        // not reuse what an earlier attempt found there.
        Write("levels/Level_050.level.json", Changed(c.change));
        try {
            assets.LoadPrefab("levels/Level_050.level.json");
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::AssetError& e) {
            // The message is searched for instead of compared whole, since a load through the
            // database names the file by its full path and may put other text around it.
            EXPECT_NE(std::string(e.what()).find(assets.FullPath("levels/Level_050.level.json") +
                                                 ": " + c.message),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(LevelFileTest, TheLibraryGivesEachLevelFileItsEntriesInPlayOrder) {
    // Level_A gets key 20 and Level_B 10.5, so the play order is B, A, the reverse of the order by
    // name. Keys may be fractions, which leaves room between two neighbours.
    Write("levels/Level_A.level.json", Changed([](Json& d) { d["order"]["key"] = 20; }));
    Write("levels/Level_B.level.json", Changed([](Json& d) {
              d["order"] = {{"key", 10.5}, {"time", 45}, {"hot", true}};
              d["voice"] = "sounds/none.wav";
          }));
    // This text is not valid JSON, so Load would fail if it tried to read files that do not end in
    // .level.json.
    Write("levels/Notes.json", "not a level");
    std::filesystem::create_directories(folder / "sounds");
    // The sound that Level_A's voice names is put in place, while Level_B's sounds/none.wav stays
    // absent, so both outcomes of AddVoicesTo are met.
    std::filesystem::copy_file(std::string(KNOTWISE_SOURCE_DIR) + "/assets/sounds/Bonus.wav",
                               folder / "sounds/sun.wav");
    LevelLibrary& levels = LevelLibrary::Current();
    levels.Load(assets);
    EXPECT_EQ(levels.PlayOrderLines(),
              (std::vector<std::string>{"Level_B,45,false,true", "Level_A,30,false,false"}));

    engine::LogCapture log;
    auto& catalog = engine::AssetCatalog::Current();
    // An older entry under a level's name is redirected to the level file with a warning, a level
    // without an entry gets one, and Shop is left alone.
    catalog.Add("Level_A", "levels/Level_A.json");
    catalog.Add("Shop", "pages/Shop.json");
    levels.AddToCatalog(catalog);
    EXPECT_EQ(catalog.PathOf("Level_A"), "levels/Level_A.level.json");
    EXPECT_EQ(catalog.PathOf("Level_B"), "levels/Level_B.level.json");
    EXPECT_EQ(catalog.PathOf("Shop"), "pages/Shop.json") << "entries that are no levels stay";
    EXPECT_EQ(log.Count(LogLevel::Warning, "levels/Level_A.json is not used"), 1);

    LocalizationSettings settings;
    // This asset uses a key that Level_A's file also produces. It must be dropped in favour of the
    // level's own text, or the key would be there twice.
    auto stale = std::make_shared<LocalizationAsset>();
    stale->name = "Win.Level_A";
    auto other = std::make_shared<LocalizationAsset>();
    other->name = "Day";
    settings.localizationAssets = {stale, other};
    levels.AddTextsTo(settings);
    // One asset is kept and two levels bring four keys each, so 1 + 2 * 4 = 9.
    ASSERT_EQ(settings.localizationAssets.size(), 1u + 2 * 4);
    EXPECT_EQ(settings.localizationAssets[0], other);
    std::vector<std::string> names;
    for (const auto& asset : settings.localizationAssets) names.push_back(asset->name);
    // Kept assets come first, then the levels in play order. The bare id is the key of the title,
    // and Hint. plus the id is the key LevelPlayer asks for.
    EXPECT_EQ(names, (std::vector<std::string>{"Day", "Level_B", "StartText.Level_B", "Win.Level_B",
                                               "Hint.Level_B", "Level_A", "StartText.Level_A",
                                               "Win.Level_A", "Hint.Level_A"}));
    EXPECT_EQ(settings.localizationAssets[4]->GetString(engine::SystemLanguage::French),
              "Un\nTap the sun.");
    EXPECT_EQ(log.Count(LogLevel::Warning, "the key Win.Level_A is made from its level's file"), 1);

    AudioContainer sounds;
    sounds.audioDataLocalizables.push_back({});
    sounds.audioDataLocalizables[0].id = "voice_Level_A";
    levels.AddVoicesTo(sounds, "voice_{0}", assets);
    // The old voice_Level_A entry is replaced, not joined by a second one, and Level_B gets a
    // warning in place of an entry without a clip.
    ASSERT_EQ(sounds.audioDataLocalizables.size(), 1u) << "Level_B has no recording";
    const AudioDataLocalizable& voice = sounds.audioDataLocalizables[0];
    EXPECT_EQ(voice.id, "voice_Level_A");
    ASSERT_EQ(voice.audioClips.size(), 1u);
    EXPECT_TRUE(voice.audioClips[0].audioClip);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "voice: no recording at " + assets.FullPath("sounds/none.wav")),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "voice_Level_A is the voice of"), 1);

    // An unknown level is refused at the request, so the caller that named it gets the error. A
    // valid request is held until TakeStartLevel hands it out and clears it.
    EXPECT_THROW(levels.RequestStartLevel("Level_C"), std::invalid_argument);
    levels.RequestStartLevel("Level_A");
    EXPECT_EQ(levels.TakeStartLevel(), "Level_A");
    EXPECT_EQ(levels.TakeStartLevel(), std::nullopt) << "handed out once";
}

// Both files keep the sample's key 50. The error is expected on Level_B and points back to
// Level_A, so the result must not depend on the order in which the file system lists the folder.
TEST_F(LevelFileTest, TwoLevelsAtOneOrderKeyAreAnError) {
    Write("levels/Level_A.level.json", kLevel);
    Write("levels/Level_B.level.json", kLevel);
    try {
        LevelLibrary::Current().Load(assets);
        ADD_FAILURE() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(std::string(e.what()),
                  assets.FullPath("levels/Level_B.level.json") +
                      ": order.key: levels/Level_A.level.json has the order key 50 too; the play "
                      "order needs them to differ");
    }
}

}  // namespace
