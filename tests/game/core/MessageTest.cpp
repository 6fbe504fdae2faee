/*
 * Checks the typed message bus, largely while compiling. Two concepts ask whether a broadcast or a
 * listener with given types would be accepted, and the static_asserts below them list pairs that
 * must or must not fit, so a loosened signature breaks the build. The tests that run cover the
 * table of names, the order and payload of delivery, and listeners tied to an owner. Those that
 * send messages create an Engine before they add a listener.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Message.h"

// A message used with another payload than its own does not compile.
template <class M, class... A>
concept CanBroadcast = requires(M m, A... a) {
    // The call is only checked for being well formed and is never executed. For a refusal to show
    // up as false, Broadcast must reject a wrong payload in its declaration; an error inside its
    // body would stop the build instead.
    Messenger::Broadcast(m, a...);
};
template <class M, class L>
concept CanListen = requires(M m, L l) {
    Messenger::AddListener(m, l);
};

static_assert(CanBroadcast<decltype(Message::PlayLevel), int>);
static_assert(!CanBroadcast<decltype(Message::PlayLevel), const char*>);
static_assert(!CanBroadcast<decltype(Message::PlayLevel)>);
// C++ would convert double and int to float without complaint, so these two lines hold the bus to
// the declared payload type instead of any type that converts to it.
static_assert(!CanBroadcast<decltype(Message::PercentageTimeRemain), double>);
static_assert(!CanBroadcast<decltype(Message::PercentageTimeRemain), int>);
// Text is the exception to the exact match: a literal or a string_view may be sent.
static_assert(CanBroadcast<decltype(Message::PlayLevelById), const char*>);
static_assert(CanBroadcast<decltype(Message::PlayLevelById), std::string_view>);
static_assert(!CanBroadcast<decltype(Message::PlayLevelById), int>);
static_assert(!CanBroadcast<decltype(Message::LevelWin), int>);
static_assert(CanBroadcast<decltype(Message::WatchAdsToUseCurrencyPower), CurrencyType>);
// The enum's underlying number is no substitute for the enum itself.
static_assert(!CanBroadcast<decltype(Message::WatchAdsToUseCurrencyPower), int>);

static_assert(CanListen<decltype(Message::PlayLevel), std::function<void(int)>>);
static_assert(!CanListen<decltype(Message::PlayLevel), std::function<void(std::string)>>);
static_assert(!CanListen<decltype(Message::PlayLevel), std::function<void()>>);
// A function taking float could be called with an int, yet it is refused: the listener's parameter
// has to match the payload, not merely accept it.
static_assert(!CanListen<decltype(Message::PlayLevel), void (*)(float)>);
static_assert(CanListen<decltype(Message::SetWinText), void (*)(const std::string&)>);
// A listener that leaves out the payload is refused as well, so it cannot be dropped by accident.
static_assert(!CanListen<decltype(Message::SetWinText), std::function<void()>>);
static_assert(!CanListen<decltype(Message::PercentageTimeRemain), std::function<void(int)>>);
static_assert(!CanListen<decltype(Message::LevelWin), std::function<void(int)>>);

TEST(MessageTest, EachNameIsItsOwnTextAndAppearsOnce) {
    // Adding or removing a message means changing this number. The set drops repeated texts, so
    // equal sizes prove that no name occurs twice.
    EXPECT_EQ(Message::AllNames.size(), 31u);
    std::set<std::string_view> names(Message::AllNames.begin(), Message::AllNames.end());
    EXPECT_EQ(names.size(), Message::AllNames.size());
    static_assert(Message::WatchAdsToUseCurrencyPower.name == "WatchAdsToUseCurrencyPower");
    static_assert(Message::ClaimedStars.name == "ClaimedStars");
    // The bus matches texts exactly: another case is another message.
    EXPECT_EQ(names.count("levelwin"), 0u);
    EXPECT_EQ(names.count("LevelWin"), 1u);
}

TEST(MessageTest, ListenersRunInOrderWithTheirPayload) {
    engine::Engine engine;
    std::vector<std::string> calls;
    // Two listeners for one message, to show that they run in the order they were added.
    Messenger::AddListener(Message::LevelWin, [&] { calls.push_back("manager"); });
    Messenger::AddListener(Message::LevelWin, [&] { calls.push_back("display"); });
    Messenger::AddListener(Message::ClaimedStars,
                           [&](int s) { calls.push_back("stars " + std::to_string(s)); });
    Messenger::AddListener(Message::SetWinText,
                           [&](const std::string& t) { calls.push_back("text " + t); });
    Messenger::AddListener(Message::WatchAdsToUseCurrencyPower, [&](CurrencyType c) {
        calls.push_back(c == CurrencyType::Hint ? "hint" : "other");
    });
    Messenger::Broadcast(Message::LevelWin);
    Messenger::Broadcast(Message::ClaimedStars, 2);
    Messenger::Broadcast(Message::Hint);  // nobody listens
    // The literal reaches the listener as a std::string, the type it declared.
    Messenger::Broadcast(Message::SetWinText, "Clever");
    Messenger::Broadcast(Message::WatchAdsToUseCurrencyPower, CurrencyType::Hint);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"manager", "display", "stars 2", "text Clever", "hint"}));
}

TEST(MessageTest, AListenerOfADestroyedOwnerIsNeverCalled) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("page");
    int calls = 0;
    // The last argument names the owner, and the listener lives as long as that object does.
    Messenger::AddListener(
        Message::LevelLose, [&] { ++calls; }, go);
    Messenger::Broadcast(Message::LevelLose);
    engine::Object::Destroy(go);
    // The frame after Destroy lets the destruction take effect before the second broadcast, so the
    // count stays at 1.
    engine.Step(0.1f);
    Messenger::Broadcast(Message::LevelLose);
    EXPECT_EQ(calls, 1);
}
