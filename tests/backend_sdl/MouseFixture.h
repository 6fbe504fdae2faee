#pragma once
// The whole game under the desktop backend, played with the mouse as a player at the window
// would: the window's events go through the backend's own translation into a finger.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/BackendHost.h"
#include "engine/backend/sdl/DesktopGame.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "tests/e2e/GameFixture.h"

class MouseGameTest : public GameTest {
protected:
    // Before the game goes; a test that stops early leaves it to the fixture.
    void CloseWindow() {
        if (backend) engine::BackendHost::Current().Use(nullptr);
        backend = nullptr;
    }
    ~MouseGameTest() override { CloseWindow(); }
    // A 540 x 960 window that only takes input: nothing is drawn.
    void OpenWindow() {
        auto made = engine::SdlBackend::OpenOffscreen(540, 960, DesktopOptions{}.fontPath);
        backend = made.get();
        backend->SetDrawing(false);
        engine::BackendHost::Current().Use(std::move(made));
    }
    // The window's pixel (from the top-left) over a world point.
    SDL_Point PixelAt(const engine::Vector3& world) {
        engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(std::floor(screen.x)),
                static_cast<int>(std::floor(backend->height() - screen.y))};
    }
    // The same over the named object's centre.
    SDL_Point PixelOver(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        return PixelAt(go->transform()->position());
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
    // Presses at the first pixel, moves through the others, `frames` frames from one to the next,
    // and lets go at the last.
    void StrokeWithTheMouse(GameRun& game, const std::vector<SDL_Point>& through, int frames = 8) {
        Mouse(SDL_MOUSEBUTTONDOWN, through.front());
        game.StepFor(GameRun::kFrame);
        for (size_t k = 1; k < through.size(); ++k) {
            const SDL_Point from = through[k - 1], to = through[k];
            for (int i = 1; i <= frames; ++i) {
                Mouse(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * i / frames,
                                        from.y + (to.y - from.y) * i / frames});
                game.StepFor(GameRun::kFrame);
            }
        }
        Mouse(SDL_MOUSEBUTTONUP, through.back());
    }
    // Presses at one pixel, moves to the other over eight frames and lets go there.
    void DragWithTheMouse(GameRun& game, SDL_Point from, SDL_Point to) {
        StrokeWithTheMouse(game, {from, to});
    }
    // A click: pressed for a frame and let go where it was pressed.
    void ClickWithTheMouse(GameRun& game, SDL_Point at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        game.StepFor(GameRun::kFrame);
        Mouse(SDL_MOUSEBUTTONUP, at);
        game.StepFor(GameRun::kFrame);
    }

    engine::SdlBackend* backend = nullptr;
};
