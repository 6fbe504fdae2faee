#pragma once
// The whole game in one engine, on a preference store of the test's own: boots it, steps frames
// until something holds, and taps objects of the scene with the scripted finger.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/PreferenceStore.h"
#include "engine/graphics/Camera.h"
#include "engine/input/FingerDriver.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameManager.h"
#include "game/core/DiContainer.h"
#include "game/core/ServiceLocator.h"
#include "game/interaction/Tap.h"
#include "game/pages/UIPageGameplay.h"
#include "game/ui/UIManager.h"

class GameRun {
public:
    static constexpr float kFrame = 1.0f / 30.0f;

    // Starts the game on a device in `device`; the store is kept by the caller so a second run
    // can find the progress.
    explicit GameRun(engine::PreferenceStore* store,
                     engine::SystemLanguage device = engine::SystemLanguage::English)
        : GameRun(store, {FindAssetRoot(), ""}, device) {}
    GameRun(engine::PreferenceStore* store, GameBootOptions options,
            engine::SystemLanguage device = engine::SystemLanguage::English) {
        DiContainer::Clear();
        ServiceLocator::Clear();
        engine::Application::ResetForTests();
        engine::Application::SetSystemLanguage(device);
        engine_ = std::make_unique<engine::Engine>();
        store_ = store;
        BootGame(options);
    }
    ~GameRun() {
        engine_.reset();
        DiContainer::Clear();
        ServiceLocator::Clear();
    }

    engine::Engine& engine() { return *engine_; }

    // Steps until the condition holds; false after `seconds` of game frames.
    bool StepUntil(const std::function<bool()>& condition, float seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (condition()) return true;
            engine_->Step(kFrame);
        }
        return condition();
    }
    void StepFor(float seconds) { engine_->StepFrames(static_cast<int>(seconds / kFrame), kFrame); }

    GameManager* manager() { return engine::GameObject::FindObjectOfType<GameManager>(); }

    template <class T>
    T* Page() {
        return UIManager::Instance ? UIManager::Instance->GetPage<T>() : nullptr;
    }
    template <class T>
    bool Shown() {
        T* p = Page<T>();
        return p && p->isShown && p->gameObject()->activeInHierarchy();
    }

    // The level's script has started: a tap step waits (the display's overlay has faded away).
    bool TapStepWaits() {
        for (auto* tap : engine::GameObject::FindObjectsOfType<Flow::Interaction::Tap>())
            if (tap->IsRunning()) return true;
        return false;
    }

    // Steps until the level `id` is in play and its script waits for a tap.
    bool InLevel(const std::string& id) {
        return StepUntil([&] {
            GameManager* m = manager();
            return Shown<UIPageGameplay>() && m && m->currentLevelPlayer &&
                   m->currentLevelPlayer->id == id && TapStepWaits();
        });
    }

    // Taps the centre of the named scene object with the first finger.
    void TapObject(const std::string& name) {
        engine::GameObject* target = engine::GameObject::Find(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_NE(engine::Camera::main(), nullptr);
        engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(target->transform()->position());
        engine::FingerDriver::Current().Tap({screen.x, screen.y});
    }

    // Taps the middle of the named interface object (on an overlay canvas, whose world units are
    // screen pixels), as the mouse would.
    void TapUi(const std::string& name) {
        engine::GameObject* target = engine::GameObject::Find(name);
        ASSERT_NE(target, nullptr) << name;
        auto* rect = dynamic_cast<engine::RectTransform*>(target->transform());
        ASSERT_NE(rect, nullptr) << name;
        auto corners = rect->GetWorldCorners();
        engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::FingerDriver::Current().Tap({middle.x, middle.y});
    }

    std::vector<std::string> Events() { return engine::Analytics::Current().Names(); }

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::PreferenceStore* store_ = nullptr;
};

// A test of the whole game on a preference store in memory of its own, kept across the runs of
// one test so a second run finds the progress of the first.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        store = &engine::PreferenceStore::Current();
    }
    void TearDown() override {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    }

    engine::PreferenceStore* store = nullptr;
};
