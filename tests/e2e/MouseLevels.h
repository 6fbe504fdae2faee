#pragma once
// A level played with the mouse as in the window: the game started on it, the mouse pressed,
// dragged and let go at scene points.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Touch.h"
#include "game/interaction/GestureNode.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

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
