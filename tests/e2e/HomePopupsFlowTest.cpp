// The pages the home screen opens (the unlock popups, the settings), the rate prompt and the
// debug strip, played with the scripted finger as the mouse would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/SimulationCore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"
#include "game/ads/ManagerAds.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIPageCheat.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageRate.h"
#include "game/pages/UIPageUnlockLevel.h"
#include "game/pages/UIPageUnlockSingleLevel.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

namespace {

class HomePopupsFlowTest : public GameTest {
protected:
    // Up with the day's gift put away, as a player who took it.
    void StartHome(GameRun& game) {
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }));
        game.Page<UIPageDailyGift>()->Hide().Forget();
        game.StepFor(1);
    }
    bool Playing(GameRun& game, int index) {
        return game.StepUntil([&] {
            GameManager* manager = game.manager();
            return game.Shown<UIPageGameplay>() && manager->currentLevelPlayer &&
                   manager->currentLevelIndex == index;
        });
    }
    UIHomeCell& Cell(GameRun& game, int index) { return *game.Page<UIPageHome>()->cells.at(index); }
    void TearDown() override {
        engine::Clock::UseSystem();
        GameTest::TearDown();
    }
    // A tap on an interface object, then time for the popup it opens or closes to fade.
    void Press(GameRun& game, const std::string& name, float seconds = 0.8f) {
        game.TapUi(name);
        game.StepFor(seconds);
    }
    // The advert runs its course (watched to the end or closed before, as the policy says).
    void WatchAdvert(GameRun& game, const std::string& button, bool toTheEnd = true) {
        engine::AutomaticPolicy policy = engine::SimulationCore::Current().automatic();
        policy.rewardRate = toTheEnd ? 1.0 : 0.0;
        engine::SimulationCore::Current().SetAutomatic(policy);
        Press(game, button, 0.2f);
        ASSERT_TRUE(ManagerAds::ins()->isShowingAds) << button << ": no advert came up";
        ASSERT_TRUE(game.StepUntil([] { return !ManagerAds::ins()->isShowingAds; }, 10));
        game.StepFor(1);
    }
    int MarksLit(GameRun& game) {
        int lit = 0;
        for (auto& mark : game.Page<UIPageUnlockLevel>()->progressions) lit += mark->activeSelf();
        return lit;
    }
    bool EveryCellOpen(GameRun& game) {
        auto* home = game.Page<UIPageHome>();
        for (int i = 0; i < game.manager()->levelRepository->NumberOfLevels(); ++i)
            if (home->cells.at(i)->status == UIHomeCellStatus::Locked) return false;
        return true;
    }
    std::string Needed(GameRun& game) { return game.Page<UIPageUnlockLevel>()->contentText->text; }
};

GameBootOptions WithDebugStrip() {
    GameBootOptions options{FindAssetRoot(), ""};
    options.debugStrip = true;
    return options;
}

}  // namespace

// Typed into the strip's field with the keys, played with its button: the level of that number,
// with the home page gone; the lowest int starts the first level.
TEST_F(HomePopupsFlowTest, ANumberTypedOnTheDebugStripStartsThatLevelWithoutTheHomePage) {
    GameRun game(store, WithDebugStrip());
    StartHome(game);
    ASSERT_TRUE(game.Shown<UIPageCheat>());
    auto& ui = engine::UISystem::Current();
    for (auto [typed, index] : {std::pair{"3", 2}, std::pair{"-2147483648", 0}}) {
        game.TapUi("DebugLevelNumber");
        game.StepFor(0.1f);
        auto* field = game.Page<UIPageCheat>()->inputField.get();
        ASSERT_TRUE(field->isFocused());
        field->SetText("");
        ui.TypeText(typed);
        ui.TypeEnter();
        game.TapUi("DebugPlay");
        ASSERT_TRUE(Playing(game, index)) << typed;
        EXPECT_FALSE(game.Shown<UIPageHome>()) << typed;
        EXPECT_TRUE(game.Shown<UIPageCheat>()) << "the strip stays over the level";
    }
}

// The strip's win button, bound in the scene to the game manager, pressed on the home page: the
// win page, and back home the next level's cell with three stars.
TEST_F(HomePopupsFlowTest, TheBoundWinButtonOnTheHomePageWinsTheNextLevel) {
    GameRun game(store, WithDebugStrip());
    StartHome(game);
    game.TapUi("DebugWin");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    game.StepFor(1.5f);
    game.TapUi("Back");
    ASSERT_TRUE(
        game.StepUntil([&] { return game.Shown<UIPageHome>() && !game.Shown<UIPageWin>(); }, 10));
    game.StepFor(1);
    UIHomeCell& cell = Cell(game, 1);
    EXPECT_EQ(UIHomeCellStatus::Completed, cell.status);
    int lit = 0;
    for (auto& star : cell.activeStars) lit += star->activeInHierarchy();
    EXPECT_EQ(3, lit);

    // The hint button bound with two constants spends one hint.
    game.manager()->currencyRepository->AddAmount(CurrencyType::Hint, 2);
    const int before = game.manager()->currencyRepository->GetAmount(CurrencyType::Hint);
    game.TapUi("DebugUseHint");
    game.StepFor(0.1f);
    EXPECT_EQ(before - 1, game.manager()->currencyRepository->GetAmount(CurrencyType::Hint));
}

// Without the flag nothing shows the strip.
TEST_F(HomePopupsFlowTest, WithoutTheFlagTheDebugStripStaysHidden) {
    GameRun game(store);
    StartHome(game);
    EXPECT_FALSE(game.Shown<UIPageCheat>());
}

// Over restarts on one store: two adverts on the unlock-all page, the third through a locked
// level's popup, the unlock kept within its 24 hours and over after them.
TEST_F(HomePopupsFlowTest, TheUnlockOfEveryLevelHoldsOverRestartsForADay) {
    engine::Clock::SetFixed(engine::DateTime(2026, 5, 10, 9, 0, 0));
    {
        GameRun game(store);
        StartHome(game);
        Press(game, "UnlockAll");
        ASSERT_TRUE(game.Shown<UIPageUnlockLevel>());
        EXPECT_NE(std::string::npos, Needed(game).find('3'));
        WatchAdvert(game, "WatchButton", false);
        EXPECT_EQ(0, MarksLit(game)) << "closed before its reward";
        EXPECT_NE(std::string::npos, Needed(game).find('3'));
        WatchAdvert(game, "WatchButton");
        EXPECT_EQ(1, MarksLit(game));
        Press(game, "Close");
        EXPECT_FALSE(game.Shown<UIPageUnlockLevel>());
    }
    {
        GameRun game(store);
        StartHome(game);
        Press(game, "UnlockAll");
        EXPECT_EQ(1, MarksLit(game)) << "after a restart";
        EXPECT_NE(std::string::npos, Needed(game).find('2'));
        WatchAdvert(game, "WatchButton");
        EXPECT_EQ(2, MarksLit(game));
        Press(game, "Close");

        // The third through a locked level's popup.
        int unlockedAll = 0;
        Messenger::AddListener(Message::UnlockedAllLevelsByAds, [&] { ++unlockedAll; });
        EXPECT_FALSE(EveryCellOpen(game));
        game.Page<UIPageUnlockSingleLevel>()->levelId = "Level_002";
        game.Page<UIPageUnlockSingleLevel>()->Show().Forget();
        game.StepFor(0.8f);
        EXPECT_EQ("2/3", game.Page<UIPageUnlockSingleLevel>()->contentText->text);
        WatchAdvert(game, "UnlockAllLevels");
        EXPECT_EQ(1, unlockedAll);
        EXPECT_FALSE(game.Shown<UIPageUnlockSingleLevel>());
        EXPECT_TRUE(game.Shown<UIPageHome>()) << "no level starts";
        EXPECT_TRUE(EveryCellOpen(game));
        EXPECT_FALSE(game.Page<UIPageHome>()->unlockAllLevelsButton->interactable);
    }
    engine::Clock::Advance(engine::TimeSpan::FromHours(23));
    {
        GameRun game(store);
        StartHome(game);
        EXPECT_TRUE(EveryCellOpen(game)) << "within the day";
        EXPECT_FALSE(game.Page<UIPageHome>()->unlockAllLevelsButton->interactable);
    }
    engine::Clock::Advance(engine::TimeSpan::FromHours(2));
    {
        GameRun game(store);
        StartHome(game);
        EXPECT_FALSE(EveryCellOpen(game)) << "the day is over";
        EXPECT_TRUE(game.Page<UIPageHome>()->unlockAllLevelsButton->interactable);
        Press(game, "UnlockAll");
        EXPECT_EQ(0, MarksLit(game));
        EXPECT_NE(std::string::npos, Needed(game).find('3'));
    }
}

// Killed between the two saves: the count is 3 and no time is kept. The next opening of the
// page completes the unlock, and so does a restart after it.
TEST_F(HomePopupsFlowTest, AnUnlockCutShortBetweenItsTwoSavesIsCompletedAtTheNextOpening) {
    store->SetInt("NumberOfWatchRewardToUnlockAllLevel", 3);
    {
        GameRun game(store);
        StartHome(game);
        ASSERT_TRUE(game.Page<UIPageHome>()->unlockAllLevelsButton->interactable);
        Press(game, "UnlockAll", 2);
        EXPECT_FALSE(game.Shown<UIPageUnlockLevel>());
        EXPECT_TRUE(EveryCellOpen(game));
        EXPECT_FALSE(game.Page<UIPageHome>()->unlockAllLevelsButton->interactable);
    }
    GameRun game(store);
    StartHome(game);
    EXPECT_TRUE(EveryCellOpen(game)) << "the unlocks were saved at once";
}

// Play now: one advert, the three messages in order, the level started and kept open for good.
TEST_F(HomePopupsFlowTest, PlayNowUnlocksTheLevelForGoodAndStartsIt) {
    GameRun game(store);
    StartHome(game);
    auto* popup = game.Page<UIPageUnlockSingleLevel>();
    // Two locked cells, each with its own icon.
    for (int index : {2, 1}) {
        game.Page<UIPageHome>()->cells.at(index)->ClickPlayHandler();
        game.StepFor(0.8f);
        ASSERT_TRUE(game.Shown<UIPageUnlockSingleLevel>());
        const std::string id = game.manager()->levelRepository->GetLevelByIndex(index).id;
        EXPECT_EQ(id, popup->levelId);
        EXPECT_EQ(id, popup->icon->sprite->name);
        if (index == 2) Press(game, "Close");
    }
    std::vector<std::string> heard;
    Messenger::AddListener(Message::UnlockLevelByAds, [&](const std::string& id) {
        heard.push_back("UnlockLevelByAds " + id);
    });
    Messenger::AddListener(Message::PlayLevelById,
                           [&](const std::string& id) { heard.push_back("PlayLevelById " + id); });
    Messenger::AddListener(Message::ClickSelectLevel, [&] { heard.push_back("ClickSelectLevel"); });
    WatchAdvert(game, "PlayNow");
    EXPECT_EQ((std::vector<std::string>{"UnlockLevelByAds Level_002", "PlayLevelById Level_002",
                                        "ClickSelectLevel"}),
              heard);
    ASSERT_TRUE(Playing(game, 1));
    EXPECT_FALSE(game.Shown<UIPageHome>());
    EXPECT_TRUE(game.manager()->levelRepository->IsUnlockedLevelPermanent("Level_002"));
}

// The prompt through the strip's bound button: a refusal and an acceptance, each read back after
// a restart.
TEST_F(HomePopupsFlowTest, ARefusalAndAnAcceptanceOfTheRatePromptOutlastARestart) {
    engine::Clock::SetFixed(engine::DateTime(2026, 5, 10, 9, 0, 0));
    {
        GameRun game(store, WithDebugStrip());
        StartHome(game);
        Press(game, "DebugRate", 0.5f);
        EXPECT_FALSE(game.Shown<UIPageRate>()) << "not within its first second";
        game.StepFor(1.5f);
        ASSERT_TRUE(game.Shown<UIPageRate>());
        game.Page<UIPageRate>()->cancelButton->onClick.Invoke();
        game.StepFor(1);
        EXPECT_FALSE(game.Shown<UIPageRate>());
    }
    engine::Clock::Advance(engine::TimeSpan::FromDays(4));
    {
        GameRun game(store, WithDebugStrip());
        StartHome(game);
        EXPECT_FALSE(game.Page<UIPageRate>()->IsEnoughIntervalDays()) << "the refusal read back";
        int rated = 0;
        Messenger::AddListener(Message::Rate, [&] { ++rated; });
        Press(game, "DebugRate", 2);
        ASSERT_TRUE(game.Shown<UIPageRate>());
        Press(game, "Accept", 1);
        EXPECT_EQ(1, rated);
        EXPECT_FALSE(game.Shown<UIPageRate>());
        EXPECT_EQ("market://details?id=com.knotwise.game",
                  engine::Application::openedUrls().back());
    }
    GameRun game(store);
    StartHome(game);
    EXPECT_TRUE(store->HasKey("Rate")) << "the game flow asks no more";
}

// Next pressed while the prompt still waits for its second: it never comes up over the level.
TEST_F(HomePopupsFlowTest, APromptStillWaitingWhenTheWinPageGoesNeverAppears) {
    GameRun game(store, WithDebugStrip());
    StartHome(game);
    game.TapUi("DebugWin");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    game.Page<UIPageRate>()->Show().Forget();
    const int next = game.manager()->currentLevelIndex;
    game.Page<UIPageWin>()->nextButton->onClick.Invoke();
    ASSERT_TRUE(Playing(game, next));
    EXPECT_FALSE(game.Shown<UIPageHome>()) << "the next level after a win reached from home";
    game.StepFor(2);
    EXPECT_FALSE(game.Page<UIPageRate>()->isShown);
    EXPECT_FALSE(game.Shown<UIPageRate>());
}
