#pragma once
// Each test runs its own engine in frames of 0.25 s, with the process-wide tables of the game
// emptied before and after.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/DiContainer.h"
#include "game/core/LocalizationManager.h"
#include "game/core/LocalizationSettings.h"
#include "game/core/ServiceLocator.h"

class UiTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    UiTest() { ResetTables(); }
    ~UiTest() override { ResetTables(); }

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }

    static void ResetTables() {
        ServiceLocator::Clear();
        DiContainer::Clear();
        LocalizationManager::Reset();
        LocalizationSettings::SetInstance(nullptr);
        engine::Application::ResetForTests();
    }

    engine::Engine engine;
    engine::LogCapture log;
};
