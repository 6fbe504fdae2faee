/*
 * Exercises values and events that live outside the objects using them. Variables pass a set value
 * straight to their subscribers, and a loaded one is shared through its database until that
 * database goes. Events call a list of listeners that follows their activation, so the order in
 * which objects are switched on and off decides who responds. The event tests share one event and
 * one helper that wires listeners to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../services/ServicesFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/CoreTypes.h"
#include "game/core/FloatVariable.h"
#include "game/core/GameEventListener.h"
#include "game/core/GameEventRaiser.h"
#include "game/core/IntVariable.h"
#include "game/core/StringVariable.h"
#include "game/core/TransformSet.h"

namespace {

TEST(BaseVariable, EverySetRaisesOnChangeAlsoWithTheSameValue) {
    IntVariable variable;
    std::vector<int> seen;
    int id = variable.OnChange().Add([&](int v) { seen.push_back(v); });
    variable.SetValue(0);
    variable.SetValue(4);
    // A setter that compared with the old value first would leave seen at {0, 4}.
    variable.SetValue(4);
    EXPECT_EQ((std::vector<int>{0, 4, 4}), seen);
    EXPECT_EQ(4, variable.GetValue());
    variable.OnChange().Remove(id);
    variable.SetValue(5);
    EXPECT_EQ(3u, seen.size());
}

// A variable file read anew starts from its initial value, whatever the last load was set to.
TEST(BaseVariable, EachLoadStartsFromTheInitialValue) {
    RegisterCoreTypes(engine::TypeRegistry::Instance());
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    auto folder =
        std::filesystem::temp_directory_path() / ("variables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // database reads it.
    std::ofstream(folder / "Speed.json")
        << R"({"type": "FloatVariable", "fields": {"initialValue": 2, "value": 9}})";
    {
        // The inner scope ends both the database and the speed pointer, so nothing loaded here can
        // be shared with the second database.
        engine::AssetDatabase db(folder.string());
        auto speed = db.Load<FloatVariable>("Speed.json");
        // The file also holds a value of 9, which must lose to initialValue.
        EXPECT_FLOAT_EQ(2, speed->value);
        speed->SetValue(7);
        EXPECT_EQ(speed, db.Load<FloatVariable>("Speed.json"));  // shared while loaded
        EXPECT_FLOAT_EQ(7, db.Load<FloatVariable>("Speed.json")->value);
    }
    engine::AssetDatabase again(folder.string());
    EXPECT_FLOAT_EQ(2, again.Load<FloatVariable>("Speed.json")->value);
    std::filesystem::remove_all(folder);
}

TEST(RuntimeSet, KeepsDuplicatesRemovesTheFirstAndReadsNullWhenEmpty) {
    engine::Engine engine;
    TransformSet set;
    EXPECT_FALSE(set.GetItem(0));  // empty: null, whatever the index
    auto* a = engine::GameObject::Create("a")->transform();
    auto* b = engine::GameObject::Create("b")->transform();
    set.AddItem(a);
    set.AddItem(b);
    set.AddItem(a);
    // The items are a, b, a here. Removing by value takes one entry from the front, which leaves
    // b, a.
    set.RemoveItem(a);
    set.RemoveItem(engine::GameObject::Create("c")->transform());  // absent: nothing
    ASSERT_EQ(2u, set.items.size());
    EXPECT_EQ(b, set.GetItem(0).get());
    EXPECT_EQ(a, set.GetItem(1).get());
    // Once the set has items, a bad index throws instead of reading null. Index 2 is the first one
    // past the end.
    EXPECT_THROW(set.GetItem(2), std::out_of_range);
    EXPECT_THROW(set.GetItem(-1), std::out_of_range);
}

// Listeners on their own objects, each counting its responses.
class GameEventTest : public ServicesTest {
protected:
    GameEventListener* MakeListener(const std::string& name, std::function<void()> response) {
        auto* go = engine::GameObject::Create(name);
        // The object is inactive while its fields are filled in, because activation is what
        // registers the listener and it needs the event by then.
        go->SetActive(false);
        auto* listener = go->AddComponent<GameEventListener>();
        listener->event = event;
        listener->onResponded.AddListener(std::move(response));
        go->SetActive(true);
        return listener;
    }
    std::shared_ptr<GameEvent> event = std::make_shared<GameEvent>();
};

TEST_F(GameEventTest, RaiseRunsEachRegistrationInOrderWhileEnabled) {
    std::vector<std::string> calls;
    event->Raise();  // nobody listens: nothing happens
    auto* first = MakeListener("first", [&] { calls.push_back("first"); });
    MakeListener("second", [&] { calls.push_back("second"); });
    event->RegisterListener(first);  // twice in the list: responds twice
    event->Raise();
    EXPECT_EQ((std::vector<std::string>{"first", "second", "first"}), calls);

    calls.clear();
    // The list goes from first, second, first to second, first, so the remaining registration
    // still responds although its object is inactive.
    first->gameObject()->SetActive(false);  // takes out the first occurrence only
    event->Raise();
    EXPECT_EQ((std::vector<std::string>{"second", "first"}), calls);
}

TEST_F(GameEventTest, AListenerDisabledByAnEarlierResponseIsNotCalled) {
    int later = 0;
    GameEventListener* second = nullptr;
    // The lambda holds second by reference, as the pointer is still null here and is set before
    // the raise. The response shortens the list while Raise is working through it.
    MakeListener("first", [&] { second->gameObject()->SetActive(false); });
    second = MakeListener("second", [&] { ++later; });
    event->Raise();
    EXPECT_EQ(0, later);
}

TEST_F(GameEventTest, TheRaiserRaisesAndMissingEventsAreReportedNotFatal) {
    int responses = 0;
    MakeListener("listener", [&] { ++responses; });
    auto* raiser = engine::GameObject::Create("button")->AddComponent<GameEventRaiser>();
    raiser->event = event;
    raiser->Raise();
    EXPECT_EQ(1, responses);

    raiser->event = nullptr;
    raiser->Raise();
    auto* lonely = engine::GameObject::Create("lonely");
    lonely->AddComponent<GameEventListener>();
    lonely->SetActive(false);
    // Exactly one error each: the raise that had an event added none.
    EXPECT_EQ(1, log.Count(engine::LogLevel::Error, "GameEventRaiser on button"));
    EXPECT_EQ(1, log.Count(engine::LogLevel::Error, "GameEventListener on lonely"));
}

TEST(StringVariable, HoldsItsTextOnly) {
    StringVariable order;
    order.value = "Level_001,60,false,false";
    // Enabling keeps the text, whereas a loaded FloatVariable gives up its stored value for the
    // initial one.
    order.OnEnable();
    EXPECT_EQ("Level_001,60,false,false", order.value);
}

}  // namespace
