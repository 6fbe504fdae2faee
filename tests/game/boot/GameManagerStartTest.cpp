#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "game/boot/GameManager.h"
#include "game/boot/GameTypes.h"
#include "game/core/DiContainer.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/core/ServiceLocator.h"
#include "game/dailyquest/DailyQuestContainer.h"

namespace {

// A game manager alone in an engine: no level files, no pages, no sounds; the store in memory.
class GameManagerStartTest : public ::testing::Test {
protected:
    GameManagerStartTest() {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        engine::Application::ResetForTests();
        RegisterGameTypes();
    }
    ~GameManagerStartTest() override {
        ServiceLocator::Clear();
        DiContainer::Clear();
        engine::Application::ResetForTests();
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    }
    engine::PreferenceStore& store() { return engine::PreferenceStore::Current(); }

    engine::Engine engine;
};

}  // namespace

TEST_F(GameManagerStartTest, AStartThatFailsHalfWayFailsTheGameAndSavesOnlyWhatItMade) {
    store().SetString("DailyQuestProgress", "[\"saved yesterday\"]");
    engine::GameObject* object = engine::GameObject::Create("GameManager");
    object->SetActive(false);
    GameManager* manager = object->AddComponent<GameManager>();
    manager->dailyQuestContainer = std::make_shared<DailyQuestContainer>();
    engine::LogCapture log;
    object->SetActive(true);  // wakes: no sound service is set, so the start stops there

    EXPECT_NE(engine::Application::failure().find("advancedAudioService is not set"),
              std::string::npos)
        << engine::Application::failure();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "advancedAudioService"), 1);
    ASSERT_TRUE(manager->levelRepository && manager->currencyRepository);
    engine::Application::Quit();
    // The quit saved the tables the start made, and left the quests it never read as saved.
    EXPECT_TRUE(store().HasKey("LevelRepo"));
    EXPECT_TRUE(store().HasKey("CurrencyRepo"));
    EXPECT_EQ(store().GetString("DailyQuestProgress"), "[\"saved yesterday\"]");

    // A start that stopped in the level table leaves no currencies: saving is still sound.
    manager->currencyRepository = nullptr;
    store().DeleteKey("CurrencyRepo");
    EXPECT_NO_FATAL_FAILURE(manager->SaveData());
    EXPECT_TRUE(store().HasKey("LevelRepo"));
    EXPECT_FALSE(store().HasKey("CurrencyRepo"));
}
