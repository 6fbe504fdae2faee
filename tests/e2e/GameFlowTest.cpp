#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageWin.h"
#include "game/services/ILocalizationService.h"
#include "tests/e2e/GameFixture.h"

namespace {

class GameFlowTest : public GameTest {
protected:
    // Boots and waits for the home page.
    void Start() {
        game = std::make_unique<GameRun>(store);
        ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageHome>(); }));
        manager = game->manager();
    }
    void Play(const std::string& id) {
        Messenger::Broadcast(Message::PlayLevelById, id);
        ASSERT_TRUE(game->StepUntil(
            [&] { return game->Shown<UIPageGameplay>() && manager->currentLevelPlayer; }));
    }

    std::unique_ptr<GameRun> game;
    GameManager* manager = nullptr;
};

}  // namespace

TEST(StarRuleTest, ThirdsOfTheClockAreStrictAndAnEmptyClockGivesOne) {
    struct Case {
        float elapsed, total;
        int stars;
    };
    for (Case c : {Case{19.8f, 60, 3}, Case{20, 60, 2}, Case{39.9f, 60, 2}, Case{40, 60, 1},
                   Case{59, 60, 1}, Case{0, 60, 3}, Case{19.8f, 80, 3}}) {
        EXPECT_EQ(GameManager::GetStarByPassedTimePercentage(c.elapsed / c.total), c.stars)
            << c.elapsed << " of " << c.total;
    }
    EXPECT_EQ(GameManager::GetStarByPassedTimePercentage(std::nanf("")), 1);
}

TEST_F(GameFlowTest, UnreadableSavedStateNeverStopsTheStart) {
    store->SetString("LevelRepo", "{not json");
    store->SetString("CurrencyRepo", "[1,2");
    store->SetString("DailyQuestProgress", "{\"oops\":1}");
    store->SetString("DailyQuestProgressStartTime", "someday");
    store->SetString("UnlockedAllLevelsImpermanentTime", "never");
    store->SetString("LogLevelStart", "][");
    store->SetString("Language", "Klingon");
    engine::LogCapture log;
    Start();
    ASSERT_NE(manager, nullptr);
    for (const char* key : {"LevelRepo", "CurrencyRepo", "LogLevelStart", "Language",
                            "DailyQuestProgressStartTime", "UnlockedAllLevelsImpermanentTime"})
        EXPECT_TRUE(store->HasKey(std::string(key) + ".corrupt")) << key;
    EXPECT_TRUE(manager->levelRepository->IsUnlockedLevel("Level_001")) << "a fresh table";
    EXPECT_EQ(manager->currencyRepository->GetAmount(CurrencyType::Hint), 0);
    EXPECT_FALSE(store->HasKey("UnlockedAllLevelsImpermanentTime"))
        << "an unreadable date counts as expired";
}

TEST_F(GameFlowTest, OnlyTheFirstOutcomeOfALevelCounts) {
    Start();
    Play("Level_001");
    engine::LogCapture log;
    int claimed = 0;
    Messenger::AddListener<int>(Message::ClaimedStars, [&](int) { ++claimed; });
    Messenger::Broadcast(Message::LevelWin);
    Messenger::Broadcast(Message::LevelWin);
    Messenger::Broadcast(Message::LevelLose);
    ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageWin>(); }, 10));
    game->StepFor(1);
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(game->Shown<UIPageLose>());
    EXPECT_EQ(manager->currentLevelIndex, 1) << "advanced once";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "already ended"), 2);
}

TEST_F(GameFlowTest, ALevelThatCannotLoadGoesBackHome) {
    Start();
    LevelRuntime ghost;
    ghost.id = "Level_Missing";
    ghost.time = 30;
    manager->levelRepository->AddLevel(ghost.id, ghost);
    manager->levelRepository->levelIds.push_back(ghost.id);
    engine::LogCapture log;
    Messenger::Broadcast(Message::PlayLevelById, std::string("Level_Missing"));
    ASSERT_TRUE(game->StepUntil(
        [&] { return log.Count(engine::LogLevel::Error, "Level_Missing") > 0; }, 10));
    ASSERT_TRUE(game->StepUntil(
        [&] { return game->Shown<UIPageHome>() && !game->Shown<UIPageLevelLoading>(); }, 10));
    EXPECT_FALSE(manager->currentLevelPlayer);
    // With no level in play, the level requests only log.
    engine::LogCapture quiet;
    Messenger::Broadcast(Message::ShowHint);
    Messenger::Broadcast(Message::ShowAnswer);
    Messenger::Broadcast(Message::LevelLose);
    EXPECT_EQ(quiet.Count(engine::LogLevel::Warning, "no level is in play"), 3);
}

TEST_F(GameFlowTest, TheNewestPlayRequestWins) {
    Start();
    Messenger::Broadcast(Message::PlayLevelById, std::string("Level_001"));
    game->StepFor(0.1f);
    Messenger::Broadcast(Message::PlayLevel, 1);
    ASSERT_TRUE(game->StepUntil(
        [&] { return game->Shown<UIPageGameplay>() && manager->currentLevelPlayer; }));
    game->StepFor(2);
    EXPECT_EQ(manager->currentLevelPlayer->id, "Level_002");
    EXPECT_EQ(manager->currentLevelIndex, 1);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<LevelPlayer>().size(), 1u)
        << "one level object";
}

TEST_F(GameFlowTest, PaidProgressIsSavedAtOnce) {
    Start();
    int commits = store->CommitCount();
    Messenger::Broadcast(Message::UnlockLevelByAds, std::string("Level_003"));
    EXPECT_GT(store->CommitCount(), commits);
    EXPECT_NE(store->GetString("LevelRepo").find("Level_003"), std::string::npos);

    Play("Level_001");
    commits = store->CommitCount();
    Messenger::Broadcast(Message::Skip);
    EXPECT_GT(store->CommitCount(), commits);
    EXPECT_TRUE(manager->levelRepository->IsUnlockedLevelPermanent("Level_002"));
    ASSERT_TRUE(game->StepUntil([&] {
        return manager->currentLevelPlayer && manager->currentLevelPlayer->id == "Level_002";
    }));
    EXPECT_EQ(manager->levelRepository->GetLevelById("Level_001").star, 0)
        << "a skipped level gets no stars";
}

TEST_F(GameFlowTest, PauseAndResumeSaveTheProgress) {
    Start();
    int commits = store->CommitCount();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(store->CommitCount(), commits + 2);
    EXPECT_FALSE(store->GetString("Language").empty());
}

TEST_F(GameFlowTest, ASavedLanguageInAnotherCaseIsKept) {
    store->SetString("Language", "vietnamese");
    Start();
    EXPECT_EQ(ServiceLocator::Get<ILocalizationService>()->GetCurrentLanguage(),
              engine::SystemLanguage::Vietnamese);
    EXPECT_FALSE(store->HasKey("Language.corrupt"));
}
