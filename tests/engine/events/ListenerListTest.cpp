/*
 * Runs a table of situations against ListenerList<int>: listeners that add, remove, clear, raise
 * again, throw or destroy the list while it is being raised, and owners that die at different
 * moments. Each case builds a fresh Listening, lets its setUp register listeners, and then raises
 * the list with 1 and with 2. The names written into `calls` are compared after each raise,
 * followed by the size of the list and the errors logged. Because the special actions happen only
 * for the value 1, the second raise shows the state they left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/ListenerList.h"

namespace engine {
namespace {

using List = ListenerList<int>;

// Each case sets up listeners that write their names into `calls`, then the list is raised
// twice, with 1 and with 2; listeners that change things do it in the first raise only.
struct Listening {
    // Declared first, so it outlives the list and can still serve owners when the list is
    // destroyed.
    Engine engine;
    // Held by pointer so that a case can replace the list or destroy it in the middle of a raise.
    // The text given here returns in the error line of a failing listener.
    std::unique_ptr<List> list = std::make_unique<List>("listener of the test");
    std::vector<std::string> calls;
    ListenerId kept = 0;  // an id a listener acts on

    ListenerId Listen(const std::string& name, std::function<void(int)> also = {},
                      const Object* owner = nullptr) {
        // The name is recorded before `also` runs, so anything `also` records or raises comes
        // after it in `calls`.
        return list->Add(
            [this, name, also](int value) {
                calls.push_back(name);
                if (also && value == 1) also(value);
            },
            owner);
    }
    GameObject* Owner(const std::string& name) { return GameObject::Create(name); }
};

struct Case {
    const char* name;
    std::function<void(Listening&)> setUp;
    // The names expected from the raise with 1 and from the raise with 2.
    std::vector<std::string> first, second;
    // The size after both raises, or 0 when the list no longer exists.
    size_t sizeAfter;
    const char* logged = nullptr;  // a part of the one error line, or none
};

const Case kCases[] = {
    {"subscription order",
     [](Listening& t) {
         t.Listen("a");
         t.Listen("b");
         t.Listen("c");
     },
     {"a", "b", "c"},
     {"a", "b", "c"},
     3},
    {"added during a raise runs from the next",
     [](Listening& t) {
         // The raise with 1 covers only the listeners present when it began, so "added" is first
         // heard with 2. It is added once, since the action does not run for 2.
         t.Listen("a", [&t](int) { t.Listen("added"); });
         t.Listen("b");
     },
     {"a", "b"},
     {"a", "b", "added"},
     3},
    {"removed during a raise is not called after its removal",
     [](Listening& t) {
         // The id is filled in by the next line; the listener reads it through `t` only when the
         // raise comes.
         t.Listen("a", [&t](int) { EXPECT_TRUE(t.list->Remove(t.kept)); });
         t.kept = t.Listen("b");
         t.Listen("c");
     },
     {"a", "c"},
     {"a", "c"},
     2},
    {"a listener removing itself finishes its call",
     [](Listening& t) {
         // The callable must stay alive through its own removal, because it still uses its
         // captured `t` afterwards.
         t.kept = t.Listen("a", [&t](int) {
             t.list->Remove(t.kept);
             t.calls.push_back("a still running");
         });
         t.Listen("b");
     },
     {"a", "a still running", "b"},
     {"b"},
     1},
    {"cleared during a raise",
     [](Listening& t) {
         t.Listen("a", [&t](int) { t.list->Clear(); });
         t.Listen("b");
     },
     {"a"},
     {},
     0},
    {"a raise inside a raise",
     [](Listening& t) {
         // The outer call of a records "a", then the inner raise with 3 records "a" and "b"
         // without nesting further, and the outer raise ends with its own "b".
         t.Listen("a", [&t](int) { t.list->Raise(3); });
         t.Listen("b");
     },
     {"a", "a", "b", "b"},
     {"a", "b"},
     2},
    {"an owner destroyed before the raise",
     [](Listening& t) {
         t.Listen("a");
         GameObject* owner = t.Owner("gone");
         t.Listen("b", {}, owner->AddComponent<Behaviour>());
         Object::Destroy(owner);
         // Carries out the destruction now, so the owner is already gone at the first raise.
         t.engine.FlushDestroyed();
     },
     {"a"},
     {"a"},
     1},
    {"an owner destroyed by an earlier listener of the raise",
     [](Listening& t) {
         GameObject* owner = t.Owner("gone");
         // Unloading the scene destroys the owner within the raise, before its listener's turn, so
         // the owner has to be checked just before each call and not once at the start.
         t.Listen("a", [&t](int) { t.engine.UnloadScene(t.engine.activeScene()); });
         t.Listen("b", {}, owner);
         t.Listen("c");
     },
     {"a", "c"},
     {"a", "c"},
     2},
    {"an owner asked to go lives to the end of the frame",
     [](Listening& t) {
         GameObject* owner = t.Owner("going");
         t.Listen("a", {}, owner);
         // Only a request: nothing flushes it between the two raises, so the owner still counts as
         // alive in both.
         Object::Destroy(owner);
     },
     {"a"},
     {"a"},
     1},
    {"a failing listener is logged and the raise goes on",
     [](Listening& t) {
         GameObject* owner = t.Owner("Thrower");
         // Added directly because it records no name. It throws for both values, which gives one
         // error line per raise, and it stays subscribed.
         t.list->Add([](int) { throw std::runtime_error("boom"); },
                     owner->AddComponent<Behaviour>());
         t.Listen("after");
     },
     {"after"},
     {"after"},
     2,
     "A listener of the test failed (owner \"Thrower\" (Behaviour)): std::runtime_error: boom"},
    {"a copy starts empty",
     [](Listening& t) {
         t.Listen("a");
         // The new list is built from the old one before the old one is released.
         t.list = std::make_unique<List>(*t.list);
     },
     {},
     {},
     0},
    {"assigning a list keeps the listeners of both sides",
     [](Listening& t) {
         List other;
         other.Add([&t](int) { t.calls.push_back("other"); });
         t.Listen("a");
         *t.list = other;
         EXPECT_EQ(other.size(), 1u);
     },
     {"a"},
     {"a"},
     1},
    {"an id of another list removes nothing",
     [](Listening& t) {
         // Both lists hand out their first id here, so ids counted separately from the same start
         // would collide and remove "a".
         List other;
         const ListenerId foreign = other.Add([](int) {});
         t.Listen("a");
         EXPECT_FALSE(t.list->Remove(foreign));
         EXPECT_FALSE(t.list->Contains(foreign));
     },
     {"a"},
     {"a"},
     1},
    {"a list destroyed by its own listener",
     [](Listening& t) {
         t.Listen("a", [&t](int) {
             // The raise in progress must not touch the list after this: the running listener
             // finishes and "b" is not reached.
             t.list.reset();
             t.calls.push_back("a still running");
         });
         t.Listen("b");
     },
     {"a", "a still running"},
     {},
     0},
};

TEST(ListenerList, RaisesOverTheListAsItStoodWithOwnersAndFailures) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Listening t;
        // Catches the log from the set-up through both raises.
        LogCapture log;
        c.setUp(t);
        // Starts with an empty record and returns a copy of it. A list destroyed in the first
        // raise simply yields no calls in the second.
        auto raise = [&](int value) {
            t.calls.clear();
            if (t.list) t.list->Raise(value);
            return t.calls;
        };
        EXPECT_EQ(raise(1), c.first);
        EXPECT_EQ(raise(2), c.second);
        EXPECT_EQ(t.list ? t.list->size() : 0u, c.sizeAfter);
        if (c.logged) {
            // Must hold before the first line is read below.
            ASSERT_EQ(log.Count(LogLevel::Error), 2) << "once per raise";
            EXPECT_EQ(log.lines()[0].text, c.logged);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
    }
}

}  // namespace
}  // namespace engine
