#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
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
    bus.Broadcast("PlayLevelById", "Level_007");
    bus.Broadcast("Spend", Currency::Hint);
    bus.Broadcast("Nobody");  // no listener: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "Level_007", "H"}));
}

// Additions wait for the next broadcast; a removal holds at once, so a listener taken off (its
// owner shutting down) is not called later in the same broadcast.
TEST(MessageBus, AdditionsDuringABroadcastWaitRemovalsHoldAtOnce) {
    MessageBus bus;
    std::vector<std::string> calls;
    MessageBus::ListenerId second = 0;
    bus.AddListener("LevelWin", [&] {
        calls.push_back("first");
        bus.RemoveListener("LevelWin", second);
        bus.AddListener("LevelWin", [&] { calls.push_back("added"); });
    });
    second = bus.AddListener("LevelWin", [&] { calls.push_back("second"); });
    bus.Broadcast("LevelWin");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    bus.Broadcast("LevelWin");
    // The first listener adds yet another one; it waits for the third broadcast.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(MessageBus, AFailingListenerStopsTheBroadcastAndReachesTheSender) {
    MessageBus bus;
    int later = 0;
    bus.AddListener("LevelLose", [] { throw std::runtime_error("boom"); });
    bus.AddListener("LevelLose", [&] { ++later; });
    EXPECT_THROW(bus.Broadcast("LevelLose"), std::runtime_error);
    EXPECT_EQ(later, 0);
}

TEST(MessageBus, RemovingOneListenerKeepsTheOthers) {
    MessageBus bus;
    int a = 0, b = 0;
    auto id = bus.AddListener("Tick", [&] { ++a; });
    bus.AddListener("Tick", [&] { ++b; });
    EXPECT_TRUE(bus.RemoveListener("Tick", id));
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
    bus.AddListener(
        "Replay", [&] { ++calls; }, owner);
    bus.Broadcast("Replay");
    Object::Destroy(go);
    bus.Broadcast("Replay");  // destroy is deferred: still alive this frame
    engine.Step(0.016f);
    bus.Broadcast("Replay");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bus.ListenerCount("Replay"), 0u);
}

TEST(MessageBus, ANameKeepsItsFirstPayloadType) {
    MessageBus bus;
    bus.AddListener<int>("ClaimedStars", [](int) {});
    EXPECT_THROW(bus.AddListener<float>("ClaimedStars", [](float) {}), std::logic_error);
    EXPECT_THROW(bus.AddListener("ClaimedStars", [] {}), std::logic_error);
    EXPECT_THROW(bus.Broadcast("ClaimedStars", 1.5f), std::logic_error);
    EXPECT_THROW(bus.Broadcast("ClaimedStars"), std::logic_error);
    // A broadcast fixes the type as well.
    bus.Broadcast("PercentageTimeRemain", 0.5f);
    try {
        bus.AddListener<std::string>("PercentageTimeRemain", [](const std::string&) {});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The message \"PercentageTimeRemain\" carries float, not string");
    }
}

}  // namespace
}  // namespace engine
