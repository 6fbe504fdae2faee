/*
 * Checks the scripts that play fingers for other tests: steps are queued by chained calls, then
 * Run steps the engine until all scripts are through and returns the number of frames. Queuing
 * only checks that a step can follow the ones before it, and the touch events come while the
 * frames run.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/FingerDriver.h"
#include "engine/input/Touch.h"

using namespace engine;

TEST(FingerDriverTest, ScriptsMoveOneStepAFrameSideBySide) {
    Engine engine;
    std::map<int, std::vector<Vector2>> seen;  // by finger index
    Touch::OnFingerUpdate().Add(
        &seen, [&](const Finger& f) { seen[f.index()].push_back(f.screenPosition()); });
    int ups = 0;
    Touch::OnFingerUp().Add(&ups, [&](const Finger&) { ++ups; });

    auto& drv = FingerDriver::Current();
    drv.NewFinger().Down({0, 0}).Along({{100, 0}, {100, 100}}, 4).Up();
    drv.NewFinger().Down({500, 500}).MoveTo({500, 600}, 2).Hold(2).Up();
    EXPECT_FALSE(drv.idle());
    EXPECT_EQ(drv.Run(0.02f), 6);
    EXPECT_TRUE(drv.idle());
    // The two legs of 100 px share four steps of 50. Down and Up take a frame each, so there are
    // six updates, and the last repeats the end point because a lifting finger is still updated.
    EXPECT_EQ(seen[0],
              (std::vector<Vector2>{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {100, 100}}));
    EXPECT_EQ(seen[1],
              (std::vector<Vector2>{
                  {500, 500}, {500, 550}, {500, 600}, {500, 600}, {500, 600}, {500, 600}}));
    EXPECT_EQ(ups, 2);
    EXPECT_TRUE(Touch::Current().fingers().empty());
}

TEST(FingerDriverTest, ScriptsRefuseStepsThatCannotHappen) {
    Engine engine;
    auto& drv = FingerDriver::Current();
    auto& s = drv.NewFinger();
    // A script without a finger down can neither move nor lift, and the call itself throws, before
    // any frame runs.
    EXPECT_THROW(s.MoveTo({1, 1}), std::logic_error);
    EXPECT_THROW(s.Up(), std::logic_error);
    s.Down({1, 1});
    EXPECT_THROW(s.Down({2, 2}), std::logic_error);
    s.Up();
    drv.Run(0.02f);
    s.Down({3, 3}).Up();  // a script goes on after it ran out
    EXPECT_EQ(s.pending(), 2u);
    EXPECT_EQ(drv.Run(0.02f), 2);
}
