// The whole game under the desktop backend, played with the mouse as a player at the window
// would: the window's events go through the backend's own translation into a finger.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/backend/BackendHost.h"
#include "engine/backend/sdl/DesktopGame.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/Text.h"
#include "game/interaction/DragAnyTargetAndRun.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

namespace {

class MouseDragTest : public GameTest {
protected:
    // The window's pixel (from the top-left) over the named object's centre.
    SDL_Point PixelOver(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(go->transform()->position());
        return {static_cast<int>(std::floor(screen.x)),
                static_cast<int>(std::floor(backend->height() - screen.y))};
    }
    void Mouse(Uint32 type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = at.x;
            e.motion.y = at.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = at.x;
            e.button.y = at.y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Presses at one pixel, moves to the other over eight frames and lets go there.
    void DragWithTheMouse(GameRun& game, SDL_Point from, SDL_Point to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        game.StepFor(GameRun::kFrame);
        for (int i = 1; i <= 8; ++i) {
            Mouse(SDL_MOUSEMOTION,
                  {from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8});
            game.StepFor(GameRun::kFrame);
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
    }
    static bool DragWaits() {
        for (auto* drag :
             engine::GameObject::FindObjectsOfType<Flow::Interaction::DragAnyTargetAndRun>())
            if (drag->IsRunning() && !drag->IsDragged()) return true;
        return false;
    }

    engine::SdlBackend* backend = nullptr;
};

TEST_F(MouseDragTest, TheKeyDraggedOntoADoorWithTheMouseWinsTheTwoDoorLevel) {
    GameRun game(store, {FindAssetRoot(), "Level_005"});
    auto made = engine::SdlBackend::OpenOffscreen(540, 960, DesktopOptions{}.fontPath);
    backend = made.get();
    backend->SetDrawing(false);  // only the input is looked at
    engine::BackendHost::Current().Use(std::move(made));
    ASSERT_TRUE(game.StepUntil([&] { return game.Shown<UIPageGameplay>() && DragWaits(); }));
    engine::Text& count = *game.Page<UIPageGameplay>()->progressBar->text;
    EXPECT_EQ(count.text, "0/1");

    // A drop on the wall sends the key back.
    const SDL_Point key = PixelOver("Key");
    DragWithTheMouse(game, key, PixelOver("Wall"));
    game.StepFor(1);
    const SDL_Point back = PixelOver("Key");
    EXPECT_TRUE(back.x == key.x && back.y == key.y) << "back where it lay";
    EXPECT_FALSE(game.Shown<UIPageWin>());

    DragWithTheMouse(game, key, PixelOver("RightDoor"));
    EXPECT_TRUE(game.StepUntil([&] { return game.Shown<UIPageWin>(); }, 10));
    EXPECT_EQ(count.text, "1/1");
    engine::BackendHost::Current().Use(nullptr);
}

}  // namespace
