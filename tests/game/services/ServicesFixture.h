#pragma once
// Each test runs its own engine in frames of 0.25 s (the test main empties the process-wide
// tables around every test).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/DiContainer.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AudioContainer.h"
#include "game/services/LocalizationManager.h"
#include "game/services/LocalizationSettings.h"

// One entry of the sound table, with a clip named like its id.
inline void AddAudio(AudioContainer& c, const std::string& id, AudioType type, float length) {
    AudioDataSingle entry;
    entry.id = id;
    entry.audioType = type;
    entry.audioClip = engine::AudioClip::Create(id, length);
    c.audioDataSingles.push_back(entry);
}

class ServicesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }

    engine::Engine engine;
    engine::LogCapture log;
};
