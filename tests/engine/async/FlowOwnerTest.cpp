// Flows belong to the object whose code started them: they keep it alive while they run, and its
// destruction ends what they wait on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AsyncFixture.h"
#include "engine/async/ObjectLifetime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine::test {
namespace {

// A component whose flows read its own fields after each wait, and never hold themselves.
class Walker : public Behaviour {
public:
    int id = 0;
    std::vector<int>* seen = nullptr;
    TaskCompletionSource<> signal;  // owned: awaiting it must not keep this component alive
    bool reachedEnd = false;

    Task<> WalkEachFrame() {
        for (;;) {
            co_await Yield();
            seen->push_back(id);
        }
    }
    Task<> AwaitOwnSignal() {
        co_await signal.Task();
        reachedEnd = true;
    }
    // Awaits what `start` makes, started inside this body (so the wait is this component's).
    Task<> Await(std::function<Task<>()> start) {
        co_await start();
        reachedEnd = true;
    }
};

class OwnerTest : public AsyncTest {
protected:
    Walker* MakeWalker(int id, const std::string& name = "walker") {
        auto* w = GameObject::Create(name)->AddComponent<Walker>();
        w->id = id;
        w->seen = &seen;
        return w;
    }
    void DestroyNow(Object* o) {
        Object::Destroy(o);
        engine.FlushDestroyed();
    }
    std::vector<int> seen;
};

TEST_F(OwnerTest, AFlowOfADestroyedComponentEndsAndNeverReadsAComponentMadeInItsPlace) {
    Walker* first = MakeWalker(1);
    std::weak_ptr<Object> gone = first->weak_from_this();
    Task<> walk = first->WalkEachFrame();
    Step();
    EXPECT_EQ(seen, (std::vector<int>{1}));

    Object::Destroy(first->gameObject());
    Step();  // destroyed at the end of this frame's Update-stage walk
    EXPECT_TRUE(walk.IsCanceled());
    EXPECT_THROW(walk.GetResult(), OperationCanceledException);
    EXPECT_TRUE(gone.expired()) << "the ended flow let go of its component";

    // Likely at the freed component's address (its slab slot); the old flow must not see it.
    MakeWalker(2);
    Step(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
}

class Counter : public Component {
public:
    int frames = 0;
    Task<> CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await Yield();
            ++frames;  // written after the last outside holder let go
        }
    }
};

TEST_F(OwnerTest, AMemberFlowKeepsItsObjectAliveUntilItsBodyEnds) {
    auto counter = std::make_shared<Counter>();
    std::weak_ptr<Counter> weak = counter;
    Task<> flow = counter->CountFrames(2);
    counter.reset();
    EXPECT_FALSE(weak.expired());
    Step();
    EXPECT_EQ(weak.lock()->frames, 1);
    Step();
    EXPECT_TRUE(flow.IsSucceeded());
    EXPECT_TRUE(weak.expired()) << "the Task still held does not hold the object";
}

TEST_F(OwnerTest, AComponentAwaitingASourceItOwnsIsFreed) {
    Walker* w = MakeWalker(1);
    std::weak_ptr<Object> gone = w->weak_from_this();
    Task<> held = w->AwaitOwnSignal();
    int frameDestroyed = 0;
    // Nobody holds this one: its frame must be freed, not kept by frame -> component -> source.
    [](Walker& w, int& destroyed) -> Task<> {
        Probe probe(destroyed);
        co_await w.signal.Task();
    }(*w, frameDestroyed)
                                         .Forget();
    EXPECT_EQ(frameDestroyed, 0);

    DestroyNow(w->gameObject());
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_EQ(frameDestroyed, 1);
    EXPECT_TRUE(gone.expired());
}

Task<> PollTwice(int& polls) {
    co_await Yield();  // the rest runs resumed by the frame loop, still as the owner's
    co_await WaitUntil([&polls] { return ++polls > 100; });
}

// Each wait, started in a flow of the component, ends cancelled with it; a poll that would read
// the component is never called again.
TEST_F(OwnerTest, DestructionCancelsEveryKindOfWaitOfItsFlows) {
    struct Case {
        const char* name;
        std::function<Task<>(int& polls, CancellationTokenSource& cts)> start;
    };
    const Case cases[] = {
        {"WaitUntil",
         [](int& polls, auto&) { return WaitUntil([&polls] { return ++polls > 100; }); }},
        {"WaitWhile",
         [](int& polls, auto&) { return WaitWhile([&polls] { return ++polls < 100; }); }},
        {"WaitUntil at EndOfFrame",
         [](int& polls, auto&) {
             return WaitUntil([&polls] { return ++polls > 100; }, PollStage::EndOfFrame);
         }},
        {"WaitUntil with a token",
         [](int& polls, CancellationTokenSource& cts) {
             return WaitUntil([&polls] { return ++polls > 100; }, PollStage::Update, cts.Token());
         }},
        {"Delay", [](int&, CancellationTokenSource& cts) { return Delay(100, cts.Token()); }},
        {"Yield, again and again",
         [](int& polls, auto&) -> Task<> {
             for (;;) {
                 co_await Yield(PollStage::LastUpdate);
                 ++polls;
             }
         }},
        {"a nested free coroutine, after it was resumed",
         [](int& polls, auto&) { return PollTwice(polls); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int polls = 0;
        CancellationTokenSource cts;
        Walker* w = MakeWalker(1);
        std::weak_ptr<Object> gone = w->weak_from_this();
        Task<> flow = w->Await([&] { return c.start(polls, cts); });
        Step(2);
        ASSERT_FALSE(flow.IsCompleted());

        DestroyNow(w->gameObject());
        EXPECT_TRUE(flow.IsCanceled());
        EXPECT_TRUE(gone.expired());
        const int before = polls;
        Step(2);
        EXPECT_EQ(polls, before);
        for (PollStage stage : {PollStage::Update, PollStage::LastUpdate, PollStage::EndOfFrame})
            EXPECT_EQ(engine.Get<PlayerLoop>().pendingCount(stage), 0u);
    }
}

TEST_F(OwnerTest, AFlowStartedByACallbackBelongsToTheComponent) {
    struct Starter : Behaviour {
        int* after = nullptr;
        void Start() override {
            // A lambda coroutine capturing `this`: no member coroutine, still this component's.
            [this]() -> Task<> {
                co_await Delay(1);
                ++*after;
            }()
                            .Forget();
        }
    };
    int after = 0;
    auto* s = GameObject::Create("starter")->AddComponent<Starter>();
    s->after = &after;
    Step();
    std::weak_ptr<Object> gone = s->weak_from_this();
    DestroyNow(s->gameObject());
    EXPECT_TRUE(gone.expired());
    Step(10);
    EXPECT_EQ(after, 0);
}

// A flow that catches the cancellation and returns, like a node of a level script, must not let
// the flow of its parent go on as if it had finished: the parent is cancelled first.
TEST_F(OwnerTest, ParentsFlowsAreCancelledBeforeTheirChildrens) {
    struct Leaf : Component {
        Task<> Run() {
            try {
                co_await WaitUntil([] { return false; });
            } catch (const OperationCanceledException&) {
            }
        }
    };
    struct Parent : Component {
        Leaf* child = nullptr;
        bool finished = false;
        Task<> Run() {
            co_await child->Run();
            finished = true;
        }
    };
    auto* root = GameObject::Create("root");
    auto* parent = root->AddComponent<Parent>();
    parent->child = GameObject::Create("child", root->transform())->AddComponent<Leaf>();
    Task<> run = parent->Run();
    DestroyNow(root);
    EXPECT_TRUE(run.IsCanceled());
}

TEST_F(OwnerTest, AFlowThatDestroysItsOwnObjectRunsOnSafelyAndItsNextWaitFails) {
    struct Leaver : Component {
        std::string* seenName = nullptr;
        bool* waited = nullptr;
        Task<> Leave(Engine& e, Scene& s) {
            co_await Yield();
            e.UnloadScene(s);  // frees this component but for this flow
            *seenName = gameObject()->name;
            co_await Yield();
            *waited = true;
        }
    };
    Scene& level = engine.CreateScene("Level");
    engine.SetActiveScene(level);
    std::string seenName;
    bool waited = false;
    auto* leaver = GameObject::Create("leaver")->AddComponent<Leaver>();
    leaver->seenName = &seenName;
    leaver->waited = &waited;
    std::weak_ptr<Object> gone = leaver->weak_from_this();
    Task<> flow = leaver->Leave(engine, level);
    Step();
    EXPECT_TRUE(flow.IsCanceled());
    EXPECT_EQ(seenName, "leaver") << "read after the unload";
    EXPECT_FALSE(waited);
    EXPECT_TRUE(gone.expired());
}

// Resuming the awaiters of one task, the first destroys the owner of the second, whose await
// then ends as cancelled; the completion must skip it rather than resume it a second time.
TEST_F(OwnerTest, AnAwaiterResumedFirstMayEndAnotherStillToCome) {
    TaskCompletionSource<> source;
    Walker* w = MakeWalker(1);
    std::weak_ptr<Object> gone = w->weak_from_this();
    auto then = [](Task<> wait, std::function<void()> after) -> Task<> {
        co_await std::move(wait);
        after();
    };
    int last = 0;
    Task<> first = then(source.Task(), [&] { DestroyNow(w->gameObject()); });
    Task<> second = w->Await([&] { return source.Task(); });
    Task<> third = then(source.Task(), [&] { ++last; });
    source.SetResult();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(second.IsCanceled());
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(third.IsSucceeded());
    EXPECT_EQ(last, 1);
}

TEST_F(OwnerTest, DestroyTokenIsMadeOnFirstUseAndCancelledAtDestruction) {
    Walker* w = MakeWalker(1);
    CancellationToken token = w->destroyCancellationToken();
    EXPECT_TRUE(token.CanBeCanceled());
    EXPECT_FALSE(token.IsCancellationRequested());
    bool ran = false;
    CancellationTokenRegistration r = token.Register([&] { ran = true; });
    // A flow of nobody, told explicitly.
    Task<> free = WaitUntil([] { return false; }, PollStage::Update, token);

    Object::Destroy(w->gameObject());
    EXPECT_FALSE(token.IsCancellationRequested()) << "destruction is deferred";
    Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(token.IsCancellationRequested());
    Step();
    EXPECT_TRUE(free.IsCanceled());

    // Asked for the first time after the destruction: already cancelled.
    Walker* late = MakeWalker(2);
    std::shared_ptr<Object> hold = late->shared_from_this();
    DestroyNow(late->gameObject());
    EXPECT_TRUE(late->destroyCancellationToken().IsCancellationRequested());
}

// Flows still waiting when the engine goes are freed, whatever they wait on (the sanitizer build
// checks that nothing leaks).
TEST(OwnerTeardown, DestroyingTheEngineFreesEveryWaitingFlow) {
    int destroyed = 0;
    std::vector<int> seen;
    std::weak_ptr<Object> walker;
    TaskCompletionSource<> outside;  // outlives the engine
    {
        Engine engine;
        auto* w = GameObject::Create("w")->AddComponent<Walker>();
        w->seen = &seen;
        walker = w->weak_from_this();
        w->WalkEachFrame().Forget();
        w->AwaitOwnSignal().Forget();
        w->Await([&] { return outside.Task(); }).Forget();
        auto guarded = [](Task<> wait, int& destroyed) -> Task<> {
            Probe probe(destroyed);
            co_await std::move(wait);
        };
        w->Await([&] {
             std::vector<Task<>> both;
             both.push_back(Delay(10));
             both.push_back(outside.Task());
             return guarded(WhenAll(std::move(both)), destroyed);
         }).Forget();
        guarded(outside.Task(), destroyed).Forget();  // nobody's: ends with `outside`
        engine.Step(0.25f);
    }
    EXPECT_TRUE(walker.expired());
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(outside.IsCompleted());
}

}  // namespace
}  // namespace engine::test
