/*
 * Checks at which points of a frame the engine calls its backend. A recording backend, a finger
 * handler and a stage hook write to one log during a single step, whose order is then compared.
 * The same step shows that the backend sees the playing voice, and a quit request is read back
 * through the host.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/backend/BackendHost.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/input/FingerDriver.h"
#include "engine/input/Touch.h"

using namespace engine;

namespace {

// Remembers when it was called, relative to the finger events.
class OrderBackend : public HeadlessBackend {
public:
    // Must be set before the first step, as both overrides write through it.
    std::vector<const char*>* log;
    void PollInput(Engine& e) override {
        log->push_back("poll");
        // Forwarding keeps the base class's work, including the frame and voice counts the test
        // reads.
        HeadlessBackend::PollInput(e);
    }
    void PresentFrame(Engine& e) override {
        log->push_back("present");
        HeadlessBackend::PresentFrame(e);
    }
};

}  // namespace

TEST(BackendTest, TheBackendPollsBeforeTheFingersAndPresentsAndPlaysAtTheEndOfTheFrame) {
    Engine engine;
    std::vector<const char*> log;
    auto backend = std::make_unique<OrderBackend>();
    backend->log = &log;
    // Taken before the move, since the host owns the backend afterwards.
    OrderBackend* b = backend.get();
    BackendHost::Current().Use(std::move(backend));

    Touch::OnFingerDown().Add(&log, [&](const Finger&) { log.push_back("finger down"); });
    engine.AddStageHook(FrameStage::LateUpdate, [&] { log.push_back("late update"); });
    FingerDriver::Current().Tap({10, 10});
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("music", 10);
    source->Play();

    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<const char*>{"poll", "finger down", "late update", "present"}));
    EXPECT_EQ(b->framesPresented(), 1);
    EXPECT_EQ(b->lastVoiceCount(), 1);
    EXPECT_FALSE(BackendHost::Current().quitRequested());
    b->RequestQuit();
    EXPECT_TRUE(BackendHost::Current().quitRequested());
}
