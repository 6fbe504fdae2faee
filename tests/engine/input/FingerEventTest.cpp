#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/FingerEvent.h"

using namespace engine;

namespace {

int g_calls = 0;  // calls of every listener, readable after a listener is gone

class Listener : public Behaviour {
public:
    int calls = 0;
    void OnFinger(const Finger&) {
        ++calls;
        ++g_calls;
    }
    void Other(const Finger&) { calls += 100; }
};

}  // namespace

TEST(FingerEventTest, HandlersAreAddedAndRemovedByIdentity) {
    Engine engine;
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    FingerEvent ev;
    Finger f;
    ev.Add(a, &Listener::OnFinger);
    ev.Add(a, &Listener::OnFinger);
    ev.Add(a, &Listener::Other);
    ev.Add(b, &Listener::OnFinger);
    ev.Invoke(f);
    EXPECT_EQ(a->calls, 102) << "added twice, called twice";
    EXPECT_EQ(b->calls, 1);

    ev.Remove(a, &Listener::OnFinger);
    ev.Invoke(f);
    EXPECT_EQ(a->calls, 203) << "a removal takes out one copy";
    ev.Remove(b, &Listener::Other);  // never added
    ev.Remove(a, &Listener::OnFinger);
    ev.Remove(a, &Listener::OnFinger);  // already gone
    ev.Invoke(f);
    EXPECT_EQ(a->calls, 303);
    EXPECT_EQ(b->calls, 3);
    EXPECT_EQ(ev.count(), 2);

    int key = 0, lambdaCalls = 0;
    ev.Add(&key, [&](const Finger&) { ++lambdaCalls; });
    ev.Invoke(f);
    ev.Remove(&key);
    ev.Invoke(f);
    EXPECT_EQ(lambdaCalls, 1);
}

TEST(FingerEventTest, DispatchWorksOnASnapshot) {
    Engine engine;
    auto* late = GameObject::Create("late")->AddComponent<Listener>();
    auto* removed = GameObject::Create("removed")->AddComponent<Listener>();
    FingerEvent ev;
    Finger f;
    int key = 0;
    ev.Add(&key, [&](const Finger&) {
        ev.Add(late, &Listener::OnFinger);
        ev.Remove(removed, &Listener::OnFinger);
    });
    ev.Add(removed, &Listener::OnFinger);
    ev.Invoke(f);
    EXPECT_EQ(late->calls, 0) << "added during the dispatch: from the next one";
    EXPECT_EQ(removed->calls, 1) << "removed during the dispatch: still called by it";
    ev.Remove(&key);
    ev.Invoke(f);
    EXPECT_EQ(late->calls, 1);
    EXPECT_EQ(removed->calls, 1);
}

TEST(FingerEventTest, DestroyedOwnersAreDroppedAndFailuresLogged) {
    Engine engine;
    auto* gone = GameObject::Create("gone")->AddComponent<Listener>();
    auto* stays = GameObject::Create("stays")->AddComponent<Listener>();
    FingerEvent ev;
    Finger f;
    int key = 0;
    ev.Add(&key, [](const Finger&) { throw std::runtime_error("boom"); });
    ev.Add(gone, &Listener::OnFinger);
    ev.Add(stays, &Listener::OnFinger);
    Object::Destroy(gone->gameObject());
    engine.Step(0.016f);
    LogCapture log;
    ev.Invoke(f);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(stays->calls, 1) << "a failing handler does not stop the others";
    EXPECT_EQ(ev.count(), 2);

    // A component destroyed by an earlier handler of the same dispatch is not called.
    ev.Remove(&key);
    int before = 0;
    ev.Add(&key, [&](const Finger&) {
        before = g_calls;
        engine.UnloadScene(engine.activeScene());  // destroys `stays` at once
    });
    ev.Add(stays, &Listener::OnFinger);
    ev.Invoke(f);
    EXPECT_EQ(g_calls, before) << "the copy after the destroying handler is skipped";
    EXPECT_EQ(ev.count(), 1) << "both copies of the destroyed owner are gone, the lambda stays";
}
