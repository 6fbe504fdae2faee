/*
 * Plays the home grid, the locked-level popup and the win and lose pages by tapping, each test in
 * a freshly booted game on the fixture's store. A test first goes through StartHome, which waits
 * for the home page and hides the daily gift, then taps cells by position and buttons by name.
 * Each tap is followed by game time or by a wait for the page it should bring, so the checks read
 * the pages after they have changed. Both tests end by starting the first level again from the
 * grid, which shows that the way home leaves it usable.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/pages/UIPageUnlockSingleLevel.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

// The home grid and the result pages played with the scripted finger on the interface, as the
// mouse would play them.
namespace {

class HomeGridTest : public GameTest {
protected:
    // Up with the day's gift put away, as a player who took it.
    void StartHome(GameRun& game) {
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }));
        // The gift page is hidden directly instead of through its claim button, so nothing is
        // collected, and the second of game time after it lets the hiding run before a cell is
        // tapped.
        game.Page<UIPageDailyGift>()->Hide().Forget();
        game.StepFor(1);
    }
    UIHomeCell& Cell(GameRun& game, int index) { return *game.Page<UIPageHome>()->cells.at(index); }
    void TapCell(GameRun& game, int index) {
        // Opposite corners averaged give the cell's centre: corners at (1, 1) and (3, 5) would
        // give a tap at (2, 3).
        auto corners =
            dynamic_cast<engine::RectTransform*>(Cell(game, index).transform())->GetWorldCorners();
        engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::FingerDriver::Current().Tap({middle.x, middle.y});
    }
    // Comparing the id matters after Next, when the gameplay page alone would not tell the new
    // level from the one just won. The player pointer is tested before its id is read, and the
    // wait for the tap step comes last, so a tap made right after a true result finds the level
    // ready for it.
    bool Playing(GameRun& game, const std::string& id) {
        return game.StepUntil([&] {
            GameManager* manager = game.manager();
            return game.Shown<UIPageGameplay>() && manager->currentLevelPlayer &&
                   manager->currentLevelPlayer->id == id && game.TapStepWaits();
        });
    }
    // Each lit star adds one, as true counts as 1. The state in the hierarchy is read, so a star
    // that is switched on under an inactive parent does not count.
    int StarsLit(UIHomeCell& cell) {
        int lit = 0;
        for (auto& star : cell.activeStars) lit += star->activeInHierarchy();
        return lit;
    }
};

}  // namespace

TEST_F(HomeGridTest, AClickOnTheFirstCellWinsGoesOnAndComesHomeToItsStars) {
    GameRun game(store);
    StartHome(game);
    EXPECT_EQ(UIHomeCellStatus::Incompleted, Cell(game, 0).status);
    EXPECT_EQ(UIHomeCellStatus::Locked, Cell(game, 1).status);
    // A locked level offers its popup, which shows the level and closes.
    TapCell(game, 1);
    game.StepFor(0.5f);
    ASSERT_TRUE(game.Shown<UIPageUnlockSingleLevel>());
    EXPECT_EQ("Level_002", game.Page<UIPageUnlockSingleLevel>()->levelId);
    // The popup's picture is checked by its sprite's name, which equals the level id.
    EXPECT_EQ("Level_002", game.Page<UIPageUnlockSingleLevel>()->icon->sprite->name);
    game.TapUi("Close");
    game.StepFor(0.5f);
    EXPECT_FALSE(game.Shown<UIPageUnlockSingleLevel>());
    EXPECT_TRUE(game.Shown<UIPageHome>()) << "a locked level does not start";

    TapCell(game, 0);
    ASSERT_TRUE(Playing(game, "Level_001"));
    game.TapObject("Star");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    auto* win = game.Page<UIPageWin>();
    for (auto& star : win->stars) EXPECT_TRUE(star->activeSelf()) << "three stars";
    game.StepFor(1.5f);  // the appearance
    game.TapUi("Next");
    ASSERT_TRUE(Playing(game, "Level_002")) << "next plays the level the win made current";

    // Winning the second level too is what opens the third cell and brings the total below to 6,
    // three stars from each level.
    game.TapObject("Sun");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    game.StepFor(1.5f);
    game.TapUi("Back");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }, 10));
    game.StepFor(1);
    EXPECT_EQ(UIHomeCellStatus::Completed, Cell(game, 0).status);
    EXPECT_EQ(3, StarsLit(Cell(game, 0))) << "level 1's stars at home";
    EXPECT_EQ(UIHomeCellStatus::Incompleted, Cell(game, 2).status);
    EXPECT_EQ("6", game.Page<UIPageHome>()->totalStarText->text);

    // Back home after a win the grid still takes clicks: the faded cover lets them through.
    TapCell(game, 0);
    EXPECT_TRUE(Playing(game, "Level_001"));
}

TEST_F(HomeGridTest, ALossShowsItsReasonAndHomeLeadsBackToTheGrid) {
    GameRun game(store);
    StartHome(game);
    TapCell(game, 0);
    ASSERT_TRUE(Playing(game, "Level_001"));
    // Nobody taps: the clock runs out, and the player gives up on the popup.
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageTimeUp>(); }, 70));
    game.StepFor(0.5f);
    game.TapUi("Reject");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageLose>(); }, 10));
    game.StepFor(1.5f);
    auto* lose = game.Page<UIPageLose>();
    EXPECT_NE(lose->losingReason->text.find("Time is up"), std::string::npos)
        << lose->losingReason->text;
    game.TapUi("Home");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }, 10));
    EXPECT_FALSE(game.Shown<UIPageLose>());
    EXPECT_FALSE(game.Shown<UIPageGameplay>());
    // The pages being hidden does not prove the level is gone, so the manager's own reference is
    // checked as well.
    EXPECT_EQ(game.manager()->currentLevelPlayer.get_or_null(), nullptr)
        << "the level cleaned away";
    game.StepFor(1);
    TapCell(game, 0);
    EXPECT_TRUE(Playing(game, "Level_001"));
}
