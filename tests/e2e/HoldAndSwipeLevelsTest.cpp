#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Touch.h"
#include "game/interaction/GestureNode.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

// The sample levels of holding, knocking and swiping, played with the mouse as in the window:
// a wrong try first, then the right gesture.
namespace {

class MouseLevelsTest : public GameTest {
protected:
    // The game started on the level, its gesture step waiting.
    void Open(const std::string& id) {
        game = std::make_unique<GameRun>(store, GameBootOptions{FindAssetRoot(), id});
        ASSERT_TRUE(game->StepUntil([&] {
            GameManager* manager = game->manager();
            if (!game->Shown<UIPageGameplay>() || !manager || !manager->currentLevelPlayer ||
                manager->currentLevelPlayer->id != id)
                return false;
            for (auto* node :
                 engine::GameObject::FindObjectsOfType<Flow::Interaction::GestureNode>())
                if (node->IsRunning()) return true;
            return false;
        })) << id;
    }
    // The screen point of a world point off the named object's centre.
    engine::Vector2 At(const std::string& name, engine::Vector2 by = {}) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        engine::Vector3 world = go->transform()->position() + engine::Vector3(by.x, by.y, 0);
        engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    engine::Touch& mouse() { return engine::Touch::Current(); }
    void Frames(int n) { game->engine().StepFrames(n, GameRun::kFrame); }
    // The mouse pressed at `from`, dragged to `to` over `frames` frames, held, let go.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames, int holdFrames = 0) {
        mouse().MouseDown(from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            mouse().MouseMove(from + (to - from) * (static_cast<float>(i) / frames));
            Frames(1);
        }
        Frames(holdFrames);
        mouse().MouseUp(to);
        Frames(1);
    }
    bool Won() {
        return game->StepUntil([&] { return game->Shown<UIPageWin>(); }, 3);
    }

    std::unique_ptr<GameRun> game;
};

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
