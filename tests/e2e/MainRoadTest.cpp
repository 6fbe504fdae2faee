/*
 * Follows a level from its start to a win, a loss or a revival in the booted game, and checks what
 * each outcome leaves behind. The tests skip the grid: they wait for the home page, then broadcast
 * the message that plays a level by id. From there the outcome depends on the finger, with a tap
 * on the star winning and no tap letting the clock run out. Results are read from the level
 * repository, the saved store and the recorded events, and the first test boots a second game on
 * the same store to see what survives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/events/MessageBus.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

namespace {

class MainRoadTest : public GameTest {
protected:
    // Matches whole event names, so a longer name that merely contains the one sought does not
    // count.
    bool Contains(const std::vector<std::string>& events, const std::string& name) {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
};

}  // namespace

TEST_F(MainRoadTest, FirstStartWinsALevelByTappingAndFindsTheProgressAfterARestart) {
    {
        // The inner block ends this game before the next one boots, so the second can take its
        // progress only from the store.
        GameRun game(store);
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }))
            << "the home page shows";
        GameManager* manager = game.manager();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(store->HasKey("FirstSession"));
        EXPECT_TRUE(manager->levelRepository->IsUnlockedLevelPermanent("Level_001"));

        // Starts at -1, a value no star count has, so a message that never came can't be mistaken
        // for a claim of 0 stars.
        int claimed = -1;
        Messenger::AddListener(Message::ClaimedStars, [&](int stars) { claimed = stars; });
        Messenger::Broadcast(Message::PlayLevelById, std::string("Level_001"));
        ASSERT_TRUE(game.StepUntil(
            [&] { return game.Shown<UIPageGameplay>() && manager->currentLevelPlayer; }));
        // The level being present is not enough for a tap to count; its tap step must be waiting
        // first.
        ASSERT_TRUE(game.StepUntil([&] { return game.TapStepWaits(); }));
        game.TapObject("Star");
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10))
            << "the tap wins the level";

        EXPECT_EQ(claimed, 3) << "won well inside a third of the clock";
        EXPECT_EQ(manager->levelRepository->GetLevelById("Level_001").star, 3);
        EXPECT_TRUE(manager->levelRepository->IsUnlockedLevelPermanent("Level_002"));
        // The win itself moves the current level on: index 1 is Level_002, counting from 0.
        EXPECT_EQ(manager->currentLevelIndex, 1);
        // Reads the store while the first game is still running, so the progress is shown to be
        // written at the win and not at shutdown.
        std::string saved = store->GetString("LevelRepo");
        EXPECT_NE(saved.find("\"maxLevelIndex\":1"), std::string::npos) << saved;
        auto events = game.Events();
        EXPECT_TRUE(Contains(events, "START_LEVEL_001"));
        EXPECT_TRUE(Contains(events, "PLAY_LEVEL_001"));
        EXPECT_TRUE(Contains(events, "WIN_LEVEL_001"));
    }
    {
        GameRun again(store);
        ASSERT_TRUE(again.StepUntil([&] { return again.Shown<UIPageHome>(); }));
        GameManager* manager = again.manager();
        // This manager belongs to the second game, so the index, stars and unlocked level checked
        // here were restored from the store.
        EXPECT_EQ(manager->currentLevelIndex, 1) << "the next level to play";
        EXPECT_EQ(manager->levelRepository->GetLevelById("Level_001").star, 3);
        EXPECT_TRUE(manager->levelRepository->IsUnlockedLevelPermanent("Level_002"));
    }
}

TEST_F(MainRoadTest, ALevelIsLostByTheClock) {
    GameRun game(store);
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }));
    GameManager* manager = game.manager();
    Messenger::Broadcast(Message::PlayLevelById, std::string("Level_001"));
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageGameplay>(); }));
    // Nobody taps: the 60-second clock runs out and the time-up popup comes up with play paused.
    ASSERT_TRUE(game.StepUntil([&] { return engine::Time::timeScale() == 0; }, 70));
    EXPECT_TRUE(Contains(game.Events(), "HET_GIO_LEVEL_001"));
    // The player gives up on the popup: a click on its button.
    game.StepFor(0.5f);
    game.TapUi("Reject");
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageLose>(); }, 10));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the time-up popup is gone and time runs again";
    // Searches for the phrase within the text, so the page may show more around it.
    EXPECT_NE(game.Page<UIPageLose>()->losingReason->text.find("Time is up"), std::string::npos);
    game.StepFor(0.5f);
    EXPECT_TRUE(Contains(game.Events(), "LOSE_LEVEL_001"));
    // A loss gives no stars and leaves the next level locked, the opposite of what the win in the
    // first test does.
    EXPECT_EQ(manager->levelRepository->GetLevelById("Level_001").star, 0);
    EXPECT_FALSE(manager->levelRepository->IsUnlockedLevelPermanent("Level_002"));
}

TEST_F(MainRoadTest, ContinueTakesClicksAndTheTimeUpPopupHoldsTheLevelMeanwhile) {
    GameRun game(store);
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }));
    Messenger::Broadcast(Message::PlayLevelById, std::string("Level_001"));
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageGameplay>(); }));
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageTimeUp>(); }, 70));
    game.StepFor(0.5f);
    // The popup keeps the level from the finger while it is up.
    game.TapObject("Star");
    game.StepFor(0.5f);
    EXPECT_FALSE(game.Shown<UIPageWin>());
    game.TapUi("Accept");
    ASSERT_TRUE(game.StepUntil([&] { return !game.Shown<UIPageTimeUp>(); }, 10))
        << "the advert's reward revives the level";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Time running again would not by itself mean the level goes on, so the gameplay page's own
    // flag is checked too.
    EXPECT_TRUE(game.Page<UIPageGameplay>()->isPlaying);
    game.StepFor(0.5f);  // the popup fades away
    game.TapObject("Star");
    EXPECT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
}
