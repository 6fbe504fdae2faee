// The pages the home screen opens (the unlock popups, the settings), the rate prompt and the
// debug strip, played with the scripted finger as the mouse would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/SimulationCore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIPageCheat.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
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
        Press(game, button, 3);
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
