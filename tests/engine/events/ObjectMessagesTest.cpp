/*
 * Checks the two ways of calling a component method by name: SendMessageToObject, which posts to
 * an object found by its name, and InvokeLater, which waits for a delay. Neither calls at once;
 * the work is done while the engine steps, so each test steps frames and then looks at the
 * counters of a small Listener component.
 */
#include <gtest/gtest.h>

#include "engine/assets/Reflection.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/events/ObjectMessages.h"

namespace {

class Listener : public engine::Behaviour {
public:
    int pings = 0;
    std::string last;
    void Ping() { ++pings; }
    void Say(std::string text) { last = text; }
    KW_REFLECT(Listener, Behaviour, Ping, Say)
};

class ObjectMessagesTest : public ::testing::Test {
protected:
    // Makes the reflected methods Ping and Say known, so that they can be looked up by name.
    void SetUp() override { engine::TypeRegistry::Instance().Register<Listener>(); }
    engine::Engine engine;
};

}  // namespace

TEST_F(ObjectMessagesTest, AMessageReachesTheNamedObjectOnTheNextFrame) {
    auto* l = engine::GameObject::Create("Native")->AddComponent<Listener>();
    engine::LogCapture log;
    engine::SendMessageToObject("Native", "Say", std::string("paid 12"));
    engine::SendMessageToObject("Native", "Ping");
    // A missing method and a missing object each give one warning, which names what was not found,
    // and do not stop the other messages.
    engine::SendMessageToObject("Native", "Nothing");
    engine::SendMessageToObject("Nobody", "Ping");
    EXPECT_EQ(l->pings, 0) << "posted, not called at once";
    engine.Step(0.1f);
    EXPECT_EQ(l->last, "paid 12");
    EXPECT_EQ(l->pings, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Nothing"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Nobody"), 1);
}

TEST_F(ObjectMessagesTest, ADelayedCallWaitsForScaledTimeAndDiesWithItsComponent) {
    auto* l = engine::GameObject::Create("a")->AddComponent<Listener>();
    auto* doomed = engine::GameObject::Create("b")->AddComponent<Listener>();
    engine::InvokeLater(*l, "Ping", 0.5f);
    engine::InvokeLater(*doomed, "Ping", 0.5f);
    engine::Time::SetTimeScale(0);
    // Two seconds of frames, well past the delay of 0.5, yet scaled time has not moved.
    engine.StepFrames(20, 0.1f);
    EXPECT_EQ(l->pings, 0) << "held by time scale 0";
    engine::Time::SetTimeScale(1);
    // Destroyed while its call is still pending.
    engine::Object::Destroy(doomed->gameObject());
    // Six frames of 0.1 make 0.6 seconds, just enough to pass the delay once.
    engine.StepFrames(6, 0.1f);
    EXPECT_EQ(l->pings, 1);
    // The destroyed one is never called into (the sanitizer build would see a call).
}
