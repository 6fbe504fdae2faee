/*
 * Checks MessageBus, which delivers a payload to listeners subscribed under a message name. The
 * tests cover order and payload types, failures, removal by id, listeners tied to an owner, and
 * the rule that a name is bound to one payload type by its first use. Most tests use a bus of
 * their own; the owner test takes the current bus of a running Engine, because it needs frames in
 * which objects are destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/MessageBus.h"

namespace engine {
namespace {

enum class Currency { Coin, Hint };

TEST(MessageBus, CallsListenersInSubscriptionOrderWithThePayload) {
    MessageBus bus;
    std::vector<std::string> calls;
    bus.AddListener<int>("PlayLevel", [&](int i) { calls.push_back("a" + std::to_string(i)); });
    bus.AddListener<int>("PlayLevel", [&](int i) { calls.push_back("b" + std::to_string(i)); });
    bus.AddListener<std::string>("PlayLevelById",
                                 [&](const std::string& s) { calls.push_back(s); });
    bus.AddListener<Currency>(
        "Spend", [&](Currency c) { calls.push_back(c == Currency::Hint ? "H" : "C"); });
    bus.Broadcast("PlayLevel", 3);
    // A string literal has to arrive at a listener that was subscribed for std::string.
    bus.Broadcast("PlayLevelById", "Level_007");
    bus.Broadcast("Spend", Currency::Hint);
    bus.Broadcast("Nobody");  // no listener: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "Level_007", "H"}));
}

// The bus names the message in the log, and the sender never sees the failure.
TEST(MessageBus, AFailingListenerIsLoggedUnderItsMessageAndTheOthersStillHearIt) {
    MessageBus bus;
    LogCapture log;
    int later = 0;
    // The failing listener comes first, so `later` shows that delivery continued past it.
    bus.AddListener("LevelLose", [] { throw std::runtime_error("boom"); });
    bus.AddListener("LevelLose", [&] { ++later; });
    EXPECT_NO_THROW(bus.Broadcast("LevelLose"));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "A listener of message \"LevelLose\" failed: std::runtime_error: boom"),
              1);
}

TEST(MessageBus, RemovingOneListenerKeepsTheOthers) {
    MessageBus bus;
    int a = 0, b = 0;
    auto id = bus.AddListener("Tick", [&] { ++a; });
    bus.AddListener("Tick", [&] { ++b; });
    EXPECT_TRUE(bus.RemoveListener("Tick", id));
    // An id works once, and only under the name it was given for.
    EXPECT_FALSE(bus.RemoveListener("Tick", id));
    EXPECT_FALSE(bus.RemoveListener("Other", id));
    bus.Broadcast("Tick");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(MessageBus, AListenerOwnedByAComponentGoesWithIt) {
    Engine engine;
    auto& bus = MessageBus::Current();
    GameObject* go = GameObject::Create("Listener");
    auto* owner = go->AddComponent<Behaviour>();
    int calls = 0;
    // The owner is passed last and ties the subscription to the component's life.
    bus.AddListener(
        "Replay", [&] { ++calls; }, owner);
    bus.Broadcast("Replay");
    Object::Destroy(go);
    // Destroy takes effect during the frame, so the step is needed before the second broadcast.
    engine.Step(0.016f);
    bus.Broadcast("Replay");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus.ListenerCount("Replay"), 0u);
}

TEST(MessageBus, ANameKeepsItsFirstPayloadType) {
    MessageBus bus;
    // The name is bound to int from here on. Having no payload counts as a different type too, so
    // the forms without an argument throw as well, both when listening and when sending.
    bus.AddListener<int>("ClaimedStars", [](int) {});
    EXPECT_THROW(bus.AddListener<float>("ClaimedStars", [](float) {}), std::logic_error);
    EXPECT_THROW(bus.AddListener("ClaimedStars", [] {}), std::logic_error);
    EXPECT_THROW(bus.Broadcast("ClaimedStars", 1.5f), std::logic_error);
    EXPECT_THROW(bus.Broadcast("ClaimedStars"), std::logic_error);
    // A broadcast fixes the type as well.
    bus.Broadcast("PercentageTimeRemain", 0.5f);
    // Caught by hand because the text is checked: it gives the type already fixed first and the
    // refused one second.
    try {
        bus.AddListener<std::string>("PercentageTimeRemain", [](const std::string&) {});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The message \"PercentageTimeRemain\" carries float, not string");
    }
}

}  // namespace
}  // namespace engine
