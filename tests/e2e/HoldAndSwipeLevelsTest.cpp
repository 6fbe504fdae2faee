#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/MouseLevels.h"

// The sample levels of holding, knocking and swiping, played with the mouse as in the window:
// a wrong try first, then the right gesture.
namespace {

TEST_F(MouseLevelsTest, TheDoorbellRingsWhenHeldForTwoSeconds) {
    Open("Level_021");
    Drag(At("Bell"), At("Bell"), 0, 30);  // a second only
    EXPECT_FALSE(Won());
    Drag(At("Bell"), At("Bell"), 0, 63);
    EXPECT_TRUE(Won());
}

TEST_F(MouseLevelsTest, TheCanWatersTheFlowerWhenKeptOverIt) {
    Open("Level_022");
    // The can hangs off the pointer: what counts is the can over the flower.
    engine::Vector2 can = At("Can");
    Drag(can, At("Flower", {0.6f, -0.8f}), 10, 30);
    EXPECT_FALSE(Won()) << "let go too soon: the can goes back";
    Drag(can, At("Flower", {0.6f, -0.8f}), 10, 63);
    EXPECT_TRUE(Won());
}

TEST_F(MouseLevelsTest, ThreeQuickKnocksOpenTheDoor) {
    Open("Level_023");
    auto knock = [&] {
        mouse().MouseDown(At("Door"));
        Frames(1);
        mouse().MouseUp(At("Door"));
        Frames(1);
    };
    knock();
    Frames(30);  // too long a pause: the count starts again
    knock();
    knock();
    Frames(2);
    EXPECT_FALSE(game->Shown<UIPageWin>());
    knock();
    EXPECT_TRUE(Won());
}

TEST_F(MouseLevelsTest, TheLeverIsPulledDownSlowly) {
    Open("Level_024");
    Drag(At("Lever"), At("Lever", {0, 2}), 30);  // up: the wrong way
    EXPECT_FALSE(Won());
    Drag(At("Lever"), At("Lever", {0, -1.6f}), 60);
    EXPECT_TRUE(Won());
}

TEST_F(MouseLevelsTest, TheCloudIsSwipedAwayToTheRight) {
    Open("Level_026");
    Drag(At("Cloud"), At("Cloud", {-2, 0}), 3);  // left
    EXPECT_FALSE(Won());
    Drag(At("Cloud"), At("Cloud", {2, 0.3f}), 3);
    EXPECT_TRUE(Won());
}

}  // namespace
