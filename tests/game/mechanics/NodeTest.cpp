/*
 * Pins down the life cycle that Node gives to its subclasses, using a ProbeNode whose steps write
 * into a journal. A run raises its start event, does its work and raises its end event, and the
 * flags for running and completed follow along. The tests then vary the work: instant, waiting,
 * failing, cancelled or destroyed midway. What matters each time is how the Task ends and what the
 * flags say afterwards.
 */
#include "NodeFixture.h"
#include "engine/async/OperationCanceledException.h"

namespace test {
namespace {

TEST_F(NodeTest, InstantNodeCompletesInsideRunWithBothEvents) {
    auto* node = Make("a");
    engine::Task<> run = node->Run(source.Token());
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(node->IsCompletedRun());
    EXPECT_FALSE(node->IsRunning());
    EXPECT_EQ(journal, (Journal{"a onStartRun", "a run", "a ran", "a onEndRun"}));
}

// The completed flag is set by a run before Init, cleared by the first Init, set by the next run
// and then left alone by the second Init, which does nothing.
TEST_F(NodeTest, InitRunsOnceAndOnlyTheFirstClearsTheCompletedFlag) {
    auto* node = Make("a");
    // Run without Init: the steps run all the same.
    EXPECT_TRUE(node->Run(source.Token()).IsSucceeded());
    EXPECT_TRUE(node->IsCompletedRun());

    EXPECT_TRUE(node->Init(source.Token()).IsSucceeded());
    EXPECT_TRUE(node->IsInitialized());
    EXPECT_FALSE(node->IsCompletedRun());

    node->Run(source.Token()).GetResult();
    EXPECT_TRUE(node->Init(source.Token()).IsSucceeded());
    EXPECT_TRUE(node->IsCompletedRun());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a init"), 1);
}

TEST_F(NodeTest, FailingInitFailsAndStillCountsAsDone) {
    auto* node = Make("a");
    node->init = Fail("broken");
    engine::Task<> init = node->Init(source.Token());
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_THROW(init.GetResult(), std::runtime_error);
    EXPECT_TRUE(node->IsInitialized());
    // The second Init succeeds without calling the failing step again, so a failure is reported
    // once only.
    EXPECT_TRUE(node->Init(source.Token()).IsSucceeded());
}

TEST_F(NodeTest, CancelledRunEndsQuietlyWithoutItsEndStep) {
    auto* node = Make("a");
    node->running = WaitForever();
    engine::Task<> run = node->Run(source.Token());
    Step(2);
    EXPECT_TRUE(node->IsRunning());

    source.Cancel();
    Step();  // the wait sees the token at its next poll
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(node->IsRunning());
    EXPECT_FALSE(node->IsCompletedRun());
    // Neither "a ran" nor "a onEndRun" appears: cancellation leaves the work at the wait and skips
    // the end event.
    EXPECT_EQ(journal, (Journal{"a onStartRun", "a run"}));
}

TEST_F(NodeTest, OtherFailureTravelsAndLeavesTheNodeRunning) {
    auto* node = Make("a");
    node->running = Fail("missing reference");
    engine::Task<> run = node->Run(source.Token());
    ASSERT_TRUE(run.IsFaulted());
    try {
        run.GetResult();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "missing reference");
    }
    // Unlike cancellation, another exception leaves the running flag set, so the flag alone does
    // not prove that work is still going on.
    EXPECT_TRUE(node->IsRunning());
    EXPECT_FALSE(node->IsCompletedRun());
    EXPECT_EQ(journal, (Journal{"a onStartRun", "a run"}));
}

TEST_F(NodeTest, CancellationThrownByAStepCountsAsCancelled) {
    auto* node = Make("a");
    node->running = [](engine::CancellationToken) -> engine::Task<> {
        throw engine::OperationCanceledException();
        // Never reached, but it makes the lambda a coroutine. The exception then ends up in the
        // returned Task instead of leaving the call directly.
        co_return;
    };
    EXPECT_TRUE(node->Run(source.Token()).IsSucceeded());
    EXPECT_FALSE(node->IsRunning());
    EXPECT_FALSE(node->IsCompletedRun());
}

TEST_F(NodeTest, RerunReadsNotCompletedUntilItEnds) {
    auto* node = Make("a");
    node->Run(source.Token()).GetResult();
    // One poll is enough for this wait, so the second run stays open until the next Step and the
    // cleared flag can be seen in between.
    node->running = WaitFrames(1);
    engine::Task<> again = node->Run(source.Token());
    EXPECT_FALSE(node->IsCompletedRun());
    Step();
    EXPECT_TRUE(again.IsSucceeded());
    EXPECT_TRUE(node->IsCompletedRun());
}

TEST_F(NodeTest, DestroyingARunningNodeEndsItsRunAndFreesIt) {
    auto* node = Make("a");
    node->running = WaitForever();
    // A weak pointer watches the node without keeping it alive. `run` is held on purpose past the
    // destruction, to show that it does not own the node.
    std::weak_ptr<engine::Object> alive = node->weak_from_this();
    engine::Task<> run = node->Run(source.Token());

    engine::Object::Destroy(node->gameObject());
    Step();  // what the run waits on ends with the node; the run takes it quietly
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(alive.expired()) << "the Task still held does not hold the node";
}

}  // namespace
}  // namespace test
