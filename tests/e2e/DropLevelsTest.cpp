#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/MouseLevels.h"

// The sample levels of dragging onto a target and out of an area, played with the mouse as in
// the window: a wrong drop first, then the right one.
namespace {

bool Lit(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
}

TEST_F(MouseLevelsTest, ThePlugGoesIntoTheSocketAndTheLampLightsUp) {
    Open("Level_042");
    Drag(At("Plug"), At("Lamp"), 10);
    Frames(30);
    EXPECT_FALSE(Lit("Glow"));
    // The plug hangs above the pointer: its pivot is what must land on the socket.
    Drag(At("Plug"), At("Socket", {0, -0.3f}), 10);
    Frames(2);
    EXPECT_TRUE(Lit("Glow"));
    EXPECT_TRUE(Won());
}

TEST_F(MouseLevelsTest, TheCatIsPulledOutOfItsBox) {
    Open("Level_043");
    Drag(At("Cat"), At("Cat", {0.5f, -0.3f}), 10);  // still in the box
    EXPECT_FALSE(Won());
    Frames(30);
    Drag(At("Cat"), At("Cat", {0, 2.5f}), 10);
    EXPECT_TRUE(Won());
}

TEST_F(MouseLevelsTest, ThreeBooksGoOnTheShelf) {
    Open("Level_044");
    Drag(At("BookLeft"), At("SlotMiddle", {0, -1.2f}), 10);  // under the shelf: back it goes
    Frames(30);
    for (const char* side : {"Left", "Middle"})
        Drag(At(std::string("Book") + side), At(std::string("Slot") + side), 10);
    EXPECT_FALSE(Won());
    Drag(At("BookRight"), At("SlotRight", {0.2f, 0.2f}), 10);
    EXPECT_TRUE(Won());
}

TEST_F(MouseLevelsTest, OneMatchLightsAllTheCandles) {
    Open("Level_045");
    Drag(At("Match"), At("CandleLeft", {0, 1.5f}), 10);  // above the candlestick
    Frames(30);
    EXPECT_FALSE(Lit("FlameLeft"));
    Drag(At("Match"), At("Candlestick", {0.3f, -0.3f}), 10);
    Frames(3);
    for (const char* flame : {"FlameLeft", "FlameMiddle", "FlameRight"}) EXPECT_TRUE(Lit(flame));
    EXPECT_TRUE(Won());
}

TEST_F(MouseLevelsTest, TheCandlesLightOneTapEach) {
    Open("Level_045");
    for (const char* side : {"Left", "Middle"})
        Drag(At(std::string("Candle") + side), At(std::string("Candle") + side), 0);
    Frames(2);
    EXPECT_TRUE(Lit("FlameMiddle"));
    EXPECT_FALSE(Won());
    Drag(At("CandleRight"), At("CandleRight"), 0);
    EXPECT_TRUE(Won());
}

}  // namespace
