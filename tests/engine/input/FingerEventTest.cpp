#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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

// The list's rules (order, changes during a dispatch, failures) are the listener list's; what is
// the finger event's own is the binding of a method to its object and removal by identity.
TEST(FingerEventTest, AMethodHandlerGoesWithItsObjectAndRemovalSkipsDeadCopies) {
    Engine engine;
    auto* gone = GameObject::Create("gone")->AddComponent<Listener>();
    FingerEvent ev;
    Finger f;
    ev.Add(gone, &Listener::OnFinger);
    ev.Add(gone, &Listener::OnFinger);
    Object::Destroy(gone->gameObject());
    engine.Step(0.016f);
    const int before = g_calls;
    ev.Invoke(f);
    EXPECT_EQ(g_calls, before);
    EXPECT_EQ(ev.count(), 0) << "both copies went with their object";

    // Under one key, a dead copy first and a live one after: the removal takes the live one.
    int key = 0, calls = 0;
    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    ev.Add(
        &key, [&](const Finger&) { ++calls; }, owner);
    ev.Add(&key, [&](const Finger&) { ++calls; });
    Object::Destroy(owner->gameObject());
    engine.Step(0.016f);
    ev.Remove(&key);
    ev.Invoke(f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ev.count(), 0);
}
