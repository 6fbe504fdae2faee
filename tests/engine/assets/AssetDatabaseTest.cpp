/*
 * Runs the AssetDatabase against the files under kData and checks sharing, reference fields, scene
 * files, custom prefab forms and error texts. SetUp registers the reflected types and the Blob
 * loader before it sets the root, so that tests can load straight away. Tests reach assets through
 * the database or through Resources, and pointer equality shows that both lead to one shared
 * object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Scene.h"

namespace engine::test {
namespace {

constexpr const char* kData = "tests/engine/assets/data";

class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // Blob is a plain struct without reflection, so its loader is given here: it wraps the
        // text of a .txt file. Holder's blob field and Load<Blob> both depend on this
        // registration.
        AssetKindRegistry::Instance().Register<Blob>("blob", {".txt"}, [](const AssetRequest& r) {
            return std::make_shared<Blob>(Blob{r.ReadText()});
        });
        assets().SetRoot(kData);
    }
    AssetDatabase& assets() { return engine.Get<AssetDatabase>(); }
    Engine engine;
};

TEST_F(AssetDatabaseTest, AssetsAreLoadedOnceAndShared) {
    auto holder = assets().Load<GameObject>("prefabs/Holder.json");
    auto* h = holder->GetComponent<Holder>();
    ASSERT_NE(h->counter, nullptr);
    // Both fields hold one pointer, so a change made through either is seen through the other.
    EXPECT_EQ(h->counter, h->other);
    EXPECT_EQ(h->counter->enables, 1);  // enabled once, at its load
    // Files cannot set value, as it is not in Counter's reflected list. The 2 is initialValue,
    // copied over by OnEnable.
    EXPECT_EQ(h->counter->value, 2);
    EXPECT_EQ(h->counter->name, "Settings");
    EXPECT_EQ(h->item, assets().Load<GameObject>("prefabs/Item.json"));
    EXPECT_FLOAT_EQ(h->item->GetComponent<Mover>()->speed, 4);
    EXPECT_EQ(h->blob->text, "hello blob\n");
    EXPECT_EQ(assets().Load<Blob>("blobs/hello.txt"), h->blob);
    EXPECT_EQ(Resources::Load<Counter>("Settings"), h->counter);
    EXPECT_EQ(Resources::Load<DataAsset>("Settings"), h->counter);
    // Resource names start at the resources folder and carry no extension. The leading ".." climbs
    // out of it, so this name reaches blobs/hello.txt, already loaded through the Holder.
    EXPECT_EQ(Resources::Load<Blob>("../blobs/hello"), h->blob);
}

TEST_F(AssetDatabaseTest, ANewEngineLoadsDataAssetsAfresh) {
    auto first = Resources::Load<Counter>("Settings");
    // The loaded object itself is changed. Were it shared across engines, the load below would
    // give 7 instead of 2.
    first->value = 7;
    Engine second;  // the current engine while alive
    second.Get<AssetDatabase>().SetRoot(kData);
    auto again = Resources::Load<Counter>("Settings");
    EXPECT_NE(again, first);
    EXPECT_EQ(again->value, 2);
}

TEST_F(AssetDatabaseTest, SceneFilesKeepEveryRoot) {
    auto scene = assets().LoadScene("scenes/Two.json");
    ASSERT_EQ(scene->roots.size(), 2u);
    scene->InstantiateIntoActiveScene();
    auto roots = engine.activeScene().GetRootGameObjects();
    // The exact count also shows that the active scene held no root objects before the scene file
    // was instantiated.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "First");
    EXPECT_EQ(roots[0]->transform()->childCount(), 1);
    EXPECT_FALSE(roots[1]->activeInHierarchy());
}

TEST_F(AssetDatabaseTest, APrefabOfAFormOfItsOwnIsReadByTheFormItsNameEndsIn) {
    AssetKindRegistry::Instance().AddPrefabForm(
        ".shape.json", [](const Json& doc, ReadContext& ctx) {
            // The scope is opened before the check so that a failure is reported at the member
            // "shape".
            auto scope = ctx.Member("shape");
            if (!doc.contains("shape")) ctx.Fail("missing");
            return GameObject::CreateDetached(doc["shape"].get<std::string>());
        });
    auto lamp = assets().LoadPrefab("prefabs/Lamp.shape.json");
    EXPECT_EQ(lamp->name, "Lamp");
    // The "./" makes a different string for the same file, yet the same object comes back, so
    // spelling does not cause a second load.
    EXPECT_EQ(assets().Load<GameObject>("prefabs/./Lamp.shape.json"), lamp) << "loaded once";
    EXPECT_EQ(assets().LoadPrefab("prefabs/Item.json")->name, "Item") << "other files as before";
}

TEST_F(AssetDatabaseTest, FailuresNameTheFiles) {
    std::string root = std::string(kData) + "/";
    struct Case {
        std::function<void()> load;
        std::string message;
    };
    // Nested failures read from the outermost file inwards. Loading LoopA reaches its item field,
    // which loads LoopB, whose item field asks for LoopA while that is still being loaded. That
    // innermost request fails, and each level on the way out puts its own file and field path in
    // front.
    const Case cases[] = {
        {[&] { assets().LoadPrefab("prefabs/Missing.json"); },
         root + "prefabs/Missing.json: cannot open the file"},
        {[&] { assets().LoadPrefab("bad/notjson.json"); },
         root + "bad/notjson.json: not valid JSON: "},
        {[&] { assets().LoadPrefab("prefabs/LoopA.json"); },
         root +
             "prefabs/LoopA.json: objects[0].components[0].fields.item: cannot load "
             "prefabs/LoopB.json: " +
             root +
             "prefabs/LoopB.json: objects[0].components[0].fields.item: cannot load "
             "prefabs/LoopA.json: " +
             root + "prefabs/LoopA.json: the file refers back to itself through its assets"},
        {[&] { assets().LoadPrefab("prefabs/WrongAsset.json"); },
         root +
             "prefabs/WrongAsset.json: objects[0].components[0].fields.counter: cannot load "
             "resources/Greeting.json: " +
             root + "resources/Greeting.json: expected a Counter data asset, found a Label"},
        {[&] { assets().Load<int>("blobs/hello.txt"); },
         root + "blobs/hello.txt: no loader is registered for assets of type int"},
        {[&] { assets().LoadDataAsset("prefabs/Item.json"); },
         root + "prefabs/Item.json: missing member \"type\""},
        {[&] { Resources::Load<Counter>("Nothing"); }, "No resource named Nothing under " +
                                                           std::string(kData) +
                                                           " (looked for resources/Nothing.json)"},
    };
    for (const Case& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "no error, expected " << c.message;
        } catch (const AssetError& e) {
            // The comparison covers as many characters as the expected message has. A row may
            // therefore stop early, as the one ending in "not valid JSON: " does before the
            // parser's own words.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
        }
    }
    // A failed load leaves nothing behind: the next try reads the file again.
    EXPECT_FALSE(assets().IsLoaded("prefabs/LoopA.json"));
}

}  // namespace
}  // namespace engine::test
