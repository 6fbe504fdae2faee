#include "NodeFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/WaitForTween.h"
#include "game/mechanics/Parallel.h"
#include "game/mechanics/Sequence.h"

namespace test {
namespace {

using Control::Parallel;
using Control::Sequence;

class ContainerTest : public NodeTest {
protected:
    // A container with probe children "<prefix>1" .. "<prefix>n".
    template <class C>
    std::pair<C*, std::vector<ProbeNode*>> Tree(const std::string& name, int children) {
        C* container = Make<C>(name);
        std::vector<ProbeNode*> nodes;
        for (int i = 1; i <= children; ++i)
            nodes.push_back(Make(name + std::to_string(i), container));
        return {container, nodes};
    }
    void InitAndRun(Node* node) {
        node->Init(source.Token()).GetResult();
        journal.clear();
        run = node->Run(source.Token());
    }
    engine::Task<> run;
};

TEST_F(ContainerTest, SequenceOfInstantNodesCompletesInsideRun) {
    auto [seq, nodes] = Tree<Sequence>("s", 3);
    InitAndRun(seq);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(seq->IsCompletedRun());
    EXPECT_EQ(journal, (Journal{"s onStartRun", "s1 onStartRun", "s1 run", "s1 ran", "s1 onEndRun",
                                "s2 onStartRun", "s2 run", "s2 ran", "s2 onEndRun", "s3 onStartRun",
                                "s3 run", "s3 ran", "s3 onEndRun", "s onEndRun"}));
}

TEST_F(ContainerTest, ChildrenAreTheFirstNodeOfEachDirectChildInitialisedInOrder) {
    auto* seq = Make<Sequence>("s");
    Make("a", seq);
    auto* plain = engine::GameObject::Create("plain", seq->transform());
    auto* deep = engine::GameObject::Create("deeper", plain->transform());
    deep->AddComponent<ProbeNode>()->journal = &journal;
    auto* two = Make("two", seq);
    two->gameObject()->AddComponent<ProbeNode>()->journal = &journal;  // a second node: ignored
    auto* off = Make("off", seq);
    off->gameObject()->SetActive(false);

    seq->Init(source.Token()).GetResult();
    // Inactive children are initialised too; a node under a plain object is not gathered.
    EXPECT_EQ(journal, (Journal{"a init", "two init", "off init"}));

    journal.clear();
    seq->Run(source.Token()).GetResult();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "two run"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "off run"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "deeper run"), 0);
}

TEST_F(ContainerTest, SequenceTestsEachChildsOwnFlagWhenItsTurnComes) {
    auto [seq, nodes] = Tree<Sequence>("s", 3);
    nodes[1]->gameObject()->SetActive(false);
    // The first child switches the second on and the third off.
    nodes[0]->running = [&](engine::CancellationToken) {
        nodes[1]->gameObject()->SetActive(true);
        nodes[2]->gameObject()->SetActive(false);
        return engine::Task<>::Completed();
    };
    // The container's own object being off does not matter: the test is the child's own flag.
    seq->gameObject()->SetActive(false);
    InitAndRun(seq);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s2 ran"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s3 run"), 0);
}

TEST_F(ContainerTest, EmptyContainersCompleteAtOnce) {
    auto* seq = Make<Sequence>("s");
    auto* par = Make<Parallel>("p");
    engine::GameObject::Create("no node", par->transform());
    InitAndRun(seq);
    EXPECT_TRUE(run.IsSucceeded());
    InitAndRun(par);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(par->IsCompletedRun());
}

TEST_F(ContainerTest, TokenCancelledBeforeTheRun) {
    auto [seq, seqChildren] = Tree<Sequence>("s", 2);
    auto [par, parChildren] = Tree<Parallel>("p", 2);
    parChildren[1]->running = WaitForever();
    seq->Init(source.Token()).GetResult();
    par->Init(source.Token()).GetResult();
    source.Cancel();
    journal.clear();

    // The sequence runs no child, yet fires its events and ends completed.
    EXPECT_TRUE(seq->Run(source.Token()).IsSucceeded());
    EXPECT_TRUE(seq->IsCompletedRun());
    EXPECT_EQ(journal, (Journal{"s onStartRun", "s onEndRun"}));

    // The parallel starts every child, then ends as a cancelled run.
    journal.clear();
    EXPECT_TRUE(par->Run(source.Token()).IsSucceeded());
    EXPECT_FALSE(par->IsCompletedRun());
    EXPECT_FALSE(par->IsRunning());
    EXPECT_EQ(journal, (Journal{"p onStartRun", "p1 onStartRun", "p1 run", "p1 ran", "p1 onEndRun",
                                "p2 onStartRun", "p2 run"}));

    // An empty parallel under a cancelled token is cancelled too.
    auto* empty = Make<Parallel>("e");
    InitAndRun(empty);
    EXPECT_FALSE(empty->IsCompletedRun());
}

TEST_F(ContainerTest, SequenceCancelledMidChildStopsBeforeTheNext) {
    auto [seq, nodes] = Tree<Sequence>("s", 3);
    nodes[1]->running = WaitForever();
    InitAndRun(seq);
    Step(3);
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(seq->IsCompletedRun());
    EXPECT_FALSE(nodes[1]->IsCompletedRun());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s3 run"), 0);
    EXPECT_EQ(journal.back(), "s onEndRun");
}

TEST_F(ContainerTest, ParallelWaitsForAllItsChildren) {
    auto [par, nodes] = Tree<Parallel>("p", 3);
    nodes[0]->running = WaitFrames(1);
    nodes[1]->running = WaitFrames(3);
    InitAndRun(par);
    Step(2);
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_TRUE(nodes[0]->IsCompletedRun());
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(par->IsCompletedRun());
}

TEST_F(ContainerTest, ParallelCancelledMidRunEndsBeforeItsChildren) {
    auto [par, nodes] = Tree<Parallel>("p", 2);
    nodes[0]->running = WaitForever();
    nodes[1]->running = WaitForever();
    InitAndRun(par);
    Step(2);
    source.Cancel();
    // The parallel ends inside Cancel(); its children at their waits' next poll.
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(par->IsCompletedRun());
    EXPECT_TRUE(nodes[0]->IsRunning());
    Step();
    EXPECT_FALSE(nodes[0]->IsRunning());
    EXPECT_FALSE(nodes[1]->IsRunning());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p onEndRun"), 0);
}

// A child that ends normally from its own registration on the token, which runs before the
// parallel's: the parallel must still settle as cancelled.
Step EndsWhenCancelled() {
    return [](engine::CancellationToken token) -> engine::Task<> {
        engine::TaskCompletionSource<> done;
        auto registration = token.Register([done]() mutable { done.SetResult(); });
        co_await done.Task();
    };
}

TEST_F(ContainerTest, ParallelIsCancelledWhateverOrderTheCallbacksRunIn) {
    // Outer parallel > [inner parallel > [child ending from its callback], waiting child].
    auto* outer = Make<Parallel>("outer");
    auto* inner = Make<Parallel>("inner", outer);
    auto* early = Make("early", inner);
    early->running = EndsWhenCancelled();
    Make("late", outer)->running = WaitForever();
    InitAndRun(outer);

    source.Cancel();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(early->IsCompletedRun());
    EXPECT_FALSE(inner->IsCompletedRun());
    EXPECT_FALSE(outer->IsCompletedRun());
    EXPECT_FALSE(outer->IsRunning());
}

TEST_F(ContainerTest, CancelledChildGoesOnWaitingOnItsTweenAfterTheParallelEnded) {
    auto [par, nodes] = Tree<Parallel>("p", 1);
    float value = 0;
    nodes[0]->running = [&](engine::CancellationToken) {
        auto tween = engine::TweenManager::Current().To<float>(
            nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        return engine::WaitForTween(tween);
    };
    InitAndRun(par);
    Step();
    source.Cancel();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(par->IsCompletedRun());
    EXPECT_TRUE(nodes[0]->IsRunning());

    // The tween wait ignores the token: the child finishes its work once the tween is over.
    Step(6);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(nodes[0]->IsCompletedRun());
    EXPECT_FALSE(par->IsCompletedRun());
}

TEST_F(ContainerTest, FailingChildFailsTheContainer) {
    {
        auto [seq, nodes] = Tree<Sequence>("s", 3);
        nodes[1]->running = Fail("s2 broke");
        InitAndRun(seq);
        ASSERT_TRUE(run.IsFaulted());
        EXPECT_THROW(run.GetResult(), std::runtime_error);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "s3 run"), 0);
        EXPECT_TRUE(seq->IsRunning());
    }
    {
        // A parallel fails as soon as one child does; the others go on by themselves.
        auto [par, nodes] = Tree<Parallel>("p", 2);
        nodes[0]->running = WaitFrames(4);
        nodes[1]->running = [](engine::CancellationToken) -> engine::Task<> {
            co_await engine::Delay(0.5f);
            throw std::runtime_error("p2 broke");
        };
        InitAndRun(par);
        Step(2);
        ASSERT_TRUE(run.IsFaulted());
        EXPECT_FALSE(nodes[0]->IsCompletedRun());
        Step(2);
        EXPECT_TRUE(nodes[0]->IsCompletedRun());
    }
}

TEST_F(ContainerTest, FailingChildInitStopsTheRest) {
    auto [seq, nodes] = Tree<Sequence>("s", 3);
    nodes[1]->init = Fail("no target");
    engine::Task<> init = seq->Init(source.Token());
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_EQ(journal, (Journal{"s1 init", "s2 init"}));
    EXPECT_FALSE(nodes[2]->IsInitialized());
}

}  // namespace
}  // namespace test
