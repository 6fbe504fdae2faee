#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageHome.h"
#include "tests/e2e/GameFixture.h"
#include "tests/perf/CountingAllocator.h"

// A frame in which nothing happens but the clock allocates nothing: the whole game, booted as a
// player starts it, on the home page at rest and in a level waiting for a finger.
namespace {

class SteadyFrameTest : public GameTest {
protected:
    // The allocations of `frames` frames once the game has settled for `settle` seconds, each
    // frame asking for the lists a window draws, as the window does.
    static std::size_t AllocationsOf(GameRun& game, float settle, int frames, std::string& where) {
        game.StepFor(settle);
        engine::RenderWorld& world = game.engine().Get<engine::RenderWorld>();
        engine::UISystem& ui = game.engine().Get<engine::UISystem>();
        auto draw = [&] {
            if (engine::Camera* camera = world.mainCamera()) world.DrawList(*camera);
            ui.DrawList();
        };
        draw();
        counting::Start();
        for (int i = 0; i < frames; ++i) {
            game.engine().Step(GameRun::kFrame);
            draw();
        }
        std::size_t n = counting::Stop();
        EXPECT_FALSE(ui.DrawList().empty()) << "the page shows nothing";
        where = counting::Stacks();
        return n;
    }
    static void ToHome(GameRun& game) {
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageHome>(); }));
        game.Page<UIPageDailyGift>()->Hide().Forget();
    }
};

}  // namespace

TEST_F(SteadyFrameTest, TheHomePageAtRestAllocatesNothing) {
    GameRun game(store);
    ToHome(game);
    std::string where;
    EXPECT_EQ(0u, AllocationsOf(game, 2, 60, where)) << where;
}

TEST_F(SteadyFrameTest, ALevelWaitingForAFingerAllocatesNothing) {
    GameRun game(store);
    ToHome(game);
    game.StepFor(1);
    auto* cell = game.Page<UIPageHome>()->cells.at(0).get();
    auto corners = dynamic_cast<engine::RectTransform*>(cell->transform())->GetWorldCorners();
    engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    engine::FingerDriver::Current().Tap({middle.x, middle.y});
    ASSERT_TRUE(game.InLevel("Level_001"));
    std::string where;
    EXPECT_EQ(0u, AllocationsOf(game, 1, 60, where)) << where;
}
