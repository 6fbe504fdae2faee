#pragma once
// Each test runs its own engine in frames of 0.25 s (the test main empties the process-wide
// tables around every test).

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

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }

    engine::Engine engine;
    engine::LogCapture log;
};
