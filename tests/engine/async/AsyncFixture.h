#pragma once
// Each test runs its own engine, stepped in frames of 0.25 s. Flows are started between frames,
// at frame 0, unless a test says otherwise.

#include <gtest/gtest.h>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/PlayerLoop.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Engine.h"

namespace engine::test {

class AsyncTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    int Frame() const { return engine.time().frameCount; }
    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }

    Engine engine;
};

// Counts its own destructions, to see that a coroutine frame is freed exactly once.
struct Probe {
    explicit Probe(int& destroyed) : destroyed(&destroyed) {}
    Probe(const Probe&) = delete;
    ~Probe() { ++*destroyed; }
    int* destroyed;
};

}  // namespace engine::test
