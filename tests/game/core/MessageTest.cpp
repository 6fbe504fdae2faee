#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Message.h"

TEST(MessageTest, TheTableHoldsThirtyOneNamesEachItsOwnValue) {
    std::set<std::string> names;
    for (const auto& e : Message::All()) names.insert(e.name);
    EXPECT_EQ(names.size(), 31u);
    EXPECT_EQ(Message::Find("ClaimedStars")->payload, std::type_index(typeid(int)));
    EXPECT_EQ(Message::Find("WatchAdsToUseCurrencyPower")->payload,
              std::type_index(typeid(CurrencyType)));
    EXPECT_EQ(Message::Find("levelwin"), nullptr) << "names match exactly";
}

TEST(MessageTest, ListenersRunInOrderAndAWrongPayloadIsRefused) {
    engine::Engine engine;
    std::vector<std::string> calls;
    Messenger::AddListener(Message::LevelWin, [&] { calls.push_back("manager"); });
    Messenger::AddListener(Message::LevelWin, [&] { calls.push_back("display"); });
    Messenger::AddListener<int>(Message::ClaimedStars,
                                [&](int s) { calls.push_back("stars " + std::to_string(s)); });
    Messenger::Broadcast(Message::LevelWin);
    Messenger::Broadcast(Message::ClaimedStars, 2);
    Messenger::Broadcast(Message::Hint);  // nobody listens
    EXPECT_EQ(calls, (std::vector<std::string>{"manager", "display", "stars 2"}));

    EXPECT_THROW(Messenger::AddListener<int>(Message::LevelWin, [](int) {}), std::logic_error);
    EXPECT_THROW(Messenger::Broadcast(Message::PlayLevelById, 3), std::logic_error);
    EXPECT_THROW(Messenger::AddListener(Message::SetWinText, [] {}), std::logic_error);
    Messenger::Broadcast(Message::WatchAdsToUseCurrencyPower, CurrencyType::Hint);
}

TEST(MessageTest, AListenerOfADestroyedOwnerIsNeverCalled) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("page");
    int calls = 0;
    Messenger::AddListener(
        Message::LevelLose, [&] { ++calls; }, go);
    Messenger::Broadcast(Message::LevelLose);
    engine::Object::Destroy(go);
    engine.Step(0.1f);
    Messenger::Broadcast(Message::LevelLose);
    EXPECT_EQ(calls, 1);
}
