#pragma once
// A level scene for gesture nodes: a 1000 x 1000 screen under an orthographic main camera at
// z = -10 showing 10 x 10 world units, so the screen point of world (x, y) is
// (500 + 100 x, 500 + 100 y). Fingers come from the scripted driver; the top tenth of the screen
// is interface. Sounds land in a journal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/FingerDriver.h"
#include "engine/input/Touch.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/ServiceLocator.h"
#include "game/services/IAudioService.h"
#include "support/SilentAudio.h"

namespace test {

class SoundJournal : public SilentAudio {
public:
    std::vector<std::string> played;
    void Play(const std::string& name, AudioType type, bool loop) override {
        played.push_back(name + (type == AudioType::Sfx ? "" : " (not sfx)") +
                         (loop ? " loop" : ""));
    }
    std::vector<std::string> stopped;
    void Stop(const std::string& name) override { stopped.push_back(name); }
};

class GestureTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kTapLayer = 6;
    static constexpr int kOtherLayer = 7;

    GestureTest() {
        ServiceLocator::Registry<IAudioService>(sounds);
        engine::Screen::SetResolution(1000, 1000);
        engine::LayerMask::SetLayerName(kTapLayer, "Tap");
        engine::LayerMask::SetLayerName(kOtherLayer, "Other");
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = engine::Camera::kMainCameraTag;
        go->transform()->SetPosition({0, 0, -10});
        go->AddComponent<engine::Camera>();
        engine::Touch::Current().SetGuiTest([](const engine::Vector2& p) { return p.y >= 900; });
    }

    static engine::Vector2 Screen(float x, float y) { return {500 + 100 * x, 500 + 100 * y}; }

    // A unit box at (x, y, z) on a layer.
    engine::BoxCollider2D* Box(const std::string& name, engine::Vector3 at, int layer = kTapLayer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        return go->AddComponent<engine::BoxCollider2D>();
    }

    // A tap at the world point, played to its end.
    void TapAt(float x, float y) {
        driver().Tap(Screen(x, y));
        driver().Run(kFrame);
    }
    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    engine::FingerDriver& driver() { return engine::FingerDriver::Current(); }

    engine::Touch& touch() { return engine::Touch::Current(); }
    // A finger's steps at world points, one frame each.
    void Down(float x, float y, int pointer = 1) {
        touch().PointerDown(pointer, Screen(x, y));
        Step();
    }
    void Move(float x, float y, int pointer = 1) {
        touch().PointerMove(pointer, Screen(x, y));
        Step();
    }
    void Up(float x, float y, int pointer = 1) {
        touch().PointerUp(pointer, Screen(x, y));
        Step();
    }
    // A quick swipe from one world point to another: two frames of movement, then the release.
    void Flick(engine::Vector2 from, engine::Vector2 to, int pointer = 1) {
        Down(from.x, from.y, pointer);
        Move((from.x + to.x) / 2, (from.y + to.y) / 2, pointer);
        Move(to.x, to.y, pointer);
        Up(to.x, to.y, pointer);
    }

    engine::Engine engine;
    std::shared_ptr<SoundJournal> sounds = std::make_shared<SoundJournal>();
    engine::CancellationTokenSource source;
};

}  // namespace test
