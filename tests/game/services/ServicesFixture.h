#pragma once
// Each test runs its own engine in frames of 0.25 s, with the process-wide tables of the game
// (services, dependencies, localization) emptied before and after.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/DiContainer.h"
#include "game/core/ServiceLocator.h"
#include "game/services/LocalizationManager.h"
#include "game/services/LocalizationSettings.h"

class ServicesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    ServicesTest() { ResetTables(); }
    ~ServicesTest() override { ResetTables(); }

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
