/*
 * Steps an engine through scene loads and follows progress, activation and the life of the objects
 * involved. Witness components write their awakening and destruction to a shared log, which shows
 * the order in which the old scene ends and the new one starts. The fixture puts one object in the
 * starting scene and keeps another across loads. Scenes come from a registered function with a
 * load time of one second, or from files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

class Witness : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void Awake() override { Note("awake"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& what) {
        // The log pointer is set after the component has been added, so it may still be null when
        // a callback runs.
        if (log) log->push_back(gameObject()->name + " " + what);
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        scenes().RegisterScene(
            "MainScene",
            [this] {
                GameObject* go = GameObject::Create("Manager");
                // Adding a component to an active object would wake it at once, before log is set.
                // The object is therefore switched off first, and Awake runs at SetActive(true)
                // with the log in place.
                go->SetActive(false);
                go->AddComponent<Witness>()->log = &log;
                go->SetActive(true);
            },
            1.0f);
        GameObject* bar = GameObject::Create("Bar");
        bar->SetActive(false);
        bar->AddComponent<Witness>()->log = &log;
        bar->SetActive(true);
        boot = bar;
        kept = GameObject::Create("Ads");
        GameObject::DontDestroyOnLoad(kept);
        // Drops the "Bar awake" entry made above, so that tests start with an empty log.
        log.clear();
    }
    SceneManager& scenes() { return SceneManager::Current(); }
    std::vector<std::string> log;  // outlives the engine, whose end destroys the witnesses
    Engine engine;
    Ref<GameObject> boot;  // freed with its scene: a raw pointer would dangle
    GameObject* kept = nullptr;
};

TEST_F(SceneManagerTest, HeldActivationWaitsAtNinetyPercent) {
    auto op = scenes().LoadSceneAsync("MainScene");
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0);
    engine.Step(0.25f);
    // Loading fills the first 0.9 of the progress: 0.25 s of 1 s gives 0.25 * 0.9 = 0.225.
    EXPECT_FLOAT_EQ(op->progress(), 0.225f);
    engine.StepFrames(3, 0.25f);
    // Four frames make up the full second, and progress stops at 0.9 because activation is held.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    engine.StepFrames(20, 0.25f);  // loaded long ago, still held
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scenes().GetActiveScene().name(), "Untitled");

    op->allowSceneActivation = true;
    engine.Step(0.25f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1);
    EXPECT_EQ(scenes().GetActiveScene().name(), "MainScene");
    // The old scene is torn down before the objects of the new one are made. The order matters to
    // code that cleans up in OnDestroy what a new Awake sets up.
    EXPECT_EQ(log, (std::vector<std::string>{"Bar destroy", "Manager awake"}));
    EXPECT_FALSE(boot);
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_TRUE(kept->activeInHierarchy());
}

TEST_F(SceneManagerTest, ASlowLoadActivatesWhenLoaded) {
    auto op = scenes().LoadSceneAsync("MainScene");  // activation allowed from the start
    // Three frames reach 0.75 s of the one second needed; the fourth completes the load and
    // activates the scene in the same frame.
    engine.StepFrames(3, 0.25f);
    EXPECT_FALSE(op->isDone());
    engine.Step(0.25f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes().GetActiveScene().name(), "MainScene");
}

TEST_F(SceneManagerTest, SceneFilesAndUnknownNames) {
    engine.Get<AssetDatabase>().SetRoot("tests/engine/assets/data");
    SceneAsset::Register(scenes(), "Two", "scenes/Two.json");
    scenes().LoadScene("Two");
    // LoadScene has switched the scene when it returns, so no frame is stepped here. The count of
    // two also shows that the kept object is not among the new scene's roots.
    auto roots = scenes().GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "First");
    EXPECT_FALSE(boot);
    EXPECT_THROW(scenes().LoadSceneAsync("Nowhere"), std::invalid_argument);
}

TEST_F(SceneManagerTest, AFileThatCannotBeReadFailsItsLoadAndNotTheFrame) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder / "scenes");
    // The text ends inside a string, so the file opens but cannot be parsed. The temporary stream
    // closes at the end of this statement, which puts the text on disk before the load.
    std::ofstream(folder / "scenes/Cut.json") << R"({"objects": [{"name": "Fir)";
    engine.Get<AssetDatabase>().SetRoot(folder.path().string());
    SceneAsset::Register(scenes(), "Cut", "scenes/Cut.json");
    SceneAsset::Register(scenes(), "Gone", "scenes/Gone.json");
    for (const char* name : {"Cut", "Gone"}) {
        // A new capture for each name keeps the error count to this load alone.
        LogCapture capture;
        auto op = scenes().LoadSceneAsync(name);
        EXPECT_NO_THROW(engine.Step(0.25f)) << name;
        EXPECT_TRUE(op->isDone()) << name;
        EXPECT_NE(op->error().find(std::string("scenes/") + name + ".json"), std::string::npos)
            << op->error();
        // A failed load counts as done but never reaches full progress, so callers have to look at
        // error() as well as isDone().
        EXPECT_LT(op->progress(), 1.0f);
        EXPECT_EQ(capture.Count(LogLevel::Error, op->error()), 1) << name;
        EXPECT_TRUE(boot) << "the scene in play stays";
        EXPECT_NO_THROW(engine.Step(0.25f));
    }
}

}  // namespace
}  // namespace engine::test
