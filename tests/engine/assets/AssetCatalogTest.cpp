/*
 * Drives the current engine's AssetCatalog with real files and checks when its load tasks finish.
 * SetUp registers the types, sets the database root and fills the catalog, in that order before
 * any load. A load then stays pending until a frame is stepped, and both results and errors are
 * read from the task after that step.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetError.h"

namespace engine::test {
namespace {

class AssetCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        engine.Get<AssetDatabase>().SetRoot("tests/engine/assets/data");
        catalog().AddFromFile("catalog.json");
    }
    AssetCatalog& catalog() { return AssetCatalog::Current(); }
    static std::string ErrorOf(const Task<std::shared_ptr<GameObject>>& t) {
        try {
            t.GetResult();
        } catch (const AssetError& e) {
            return e.what();
        }
        return "no AssetError";
    }
    Engine engine;
};

// The write to placed happens after the co_await resumes, so the caller's variable must outlive
// the returned task.
Task<void> PlaceLevel(const std::string& key, GameObject*& placed) {
    std::shared_ptr<GameObject> prefab = co_await AssetCatalog::Current().LoadAssetAsync(key);
    placed = GameObject::Instantiate(prefab.get());
}

TEST_F(AssetCatalogTest, ALoadCompletesOnTheNextFrame) {
    GameObject* placed = nullptr;
    Task<void> flow = PlaceLevel("Item", placed);
    EXPECT_FALSE(flow.IsCompleted());  // never inside the call
    engine.Step(0.016f);
    ASSERT_TRUE(flow.IsSucceeded());
    ASSERT_NE(placed, nullptr);
    EXPECT_FLOAT_EQ(placed->GetComponent<Mover>()->speed, 4);

    auto settings = catalog().LoadAssetAsync<Counter>("Settings");
    engine.Step(0.016f);
    EXPECT_EQ(settings.GetResult()->value, 2);
}

// Both loads start before the single step. Even an unknown key is not thrown at the call: the
// error waits in the task until GetResult rethrows it inside ErrorOf.
TEST_F(AssetCatalogTest, UnknownKeysAndBadFilesFailTheTask) {
    auto unknown = catalog().LoadAssetAsync("Level_999");
    auto broken = catalog().LoadAssetAsync("Broken");
    EXPECT_FALSE(unknown.IsCompleted());
    engine.Step(0.016f);
    EXPECT_TRUE(unknown.IsFaulted());
    EXPECT_EQ(ErrorOf(unknown), "No asset has the key \"Level_999\" in the catalog");
    EXPECT_TRUE(broken.IsFaulted());
    // rfind with position 0 gives 0 exactly when the text starts with this prefix, which leaves
    // the wording after it open.
    EXPECT_EQ(ErrorOf(broken).rfind(
                  "tests/engine/assets/data/bad/notjson.json: objects[0]: not valid JSON", 0),
              0u);
}

TEST_F(AssetCatalogTest, ABadCatalogFileAddsNothing) {
    EXPECT_THROW(catalog().AddFromFile("prefabs/Item.json"), AssetError);  // not key: path
    EXPECT_FALSE(catalog().Contains("objects"));
    EXPECT_TRUE(catalog().Contains("Item"));
}

}  // namespace
}  // namespace engine::test
