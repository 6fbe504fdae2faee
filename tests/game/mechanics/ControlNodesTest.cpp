/*
 * Checks the nodes that run another node by reference, once or in a loop until a list of nodes has
 * completed. Probe nodes write their init, start, run and end to a shared journal, and the tests
 * count its lines to see how often a target ran. Start() initialises a node and then runs it, and
 * Step() moves the frames on for bodies that wait. Cancellation, inactive targets and references
 * that lead back to the running node are covered as well.
 */
#include <algorithm>

#include "NodeFixture.h"
#include "engine/core/Object.h"
#include "game/mechanics/ControlNodes.h"
#include "game/mechanics/Sequence.h"

namespace test {
namespace {

using Flow::Control::ExecuteNode;
using Flow::Control::LoopUntilAllNodeCompleted;

class ControlNodesTest : public NodeTest {
protected:
    // GetResult() throws if initialisation failed, so Run() is reached only on an initialised
    // node. The journal is not cleared, so init lines can still be counted afterwards.
    void Start(Node* node) {
        node->Init(source.Token()).GetResult();
        run = node->Run(source.Token());
    }
    // Counts whole lines that match exactly: "body run" does not count "body ran".
    long Count(const std::string& line) const {
        return std::count(journal.begin(), journal.end(), line);
    }
    engine::Task<> run;
};

TEST_F(ControlNodesTest, LoopWithNoListedNodesMakesOnePass) {
    auto* loop = Make<LoopUntilAllNodeCompleted>("loop");
    auto* body = Make("body");
    body->running = WaitFrames(1);
    loop->executedNode = body;
    Start(loop);
    // The body needs one frame. The other two would show a second pass if the loop began one.
    Step(3);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(Count("body run"), 1);
    EXPECT_EQ(Count("loop onEndRun"), 1);
}

TEST_F(ControlNodesTest, LoopStartedCancelledMakesNoPassAndStillCompletes) {
    auto* loop = Make<LoopUntilAllNodeCompleted>("loop");
    loop->executedNode = Make("body");
    loop->Init(source.Token()).GetResult();
    source.Cancel();
    // Drops the init lines so that the journal holds the run alone.
    journal.clear();
    loop->Run(source.Token()).GetResult();
    EXPECT_TRUE(loop->IsCompletedRun());
    EXPECT_EQ(journal, (Journal{"loop onStartRun", "loop onEndRun"}));
}

TEST_F(ControlNodesTest, LoopGoesOnWhileAListedNodeIsBeingRunAgain) {
    auto* listed = Make("listed");
    auto* loop = Make<LoopUntilAllNodeCompleted>("loop");
    auto* body = Make("body");
    loop->executedNode = body;
    // The loop ends when the nodes listed here read completed, and the body is what runs this one.
    loop->nodes = {listed};
    // The first pass completes the listed node and then starts it again for three frames; the
    // loop only looks between passes, when it reads not completed.
    int passes = 0;
    // Declared outside the body so that the second run's task outlives the pass that starts it.
    engine::Task<> again;
    body->running = [&](engine::CancellationToken token) -> engine::Task<> {
        ++passes;
        if (passes == 1) {
            listed->Run(token).GetResult();
            // Changed only after the first run has completed at once, so the run started next is
            // the one that takes three frames.
            listed->running = WaitFrames(3);
            again = listed->Run(token);
        }
        // A pass lasts one frame, so after the first the listed node is still in its second run
        // and the loop must go round again.
        co_await engine::Delay(0.25f, token);
    };
    Start(loop);
    Step(10);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_GE(passes, 2);
    EXPECT_TRUE(listed->IsCompletedRun());
}

// A pass that ends in the frame it began lets one update step go by, so an instant body makes one
// pass a frame rather than spinning for ever.
TEST_F(ControlNodesTest, InstantPassesWaitAFrameBetween) {
    auto* loop = Make<LoopUntilAllNodeCompleted>("loop");
    loop->executedNode = Make("body");
    // Nothing runs this node, so the loop can end only through the token.
    loop->nodes = {Make("never")};
    Start(loop);
    EXPECT_EQ(Count("body run"), 1);
    // One pass was made inside Start() and each of the three frames adds one: 1 + 3 = 4.
    Step(3);
    EXPECT_EQ(Count("body run"), 4);
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(loop->IsCompletedRun());
}

TEST_F(ControlNodesTest, ExecuteNodeRunsAnInactiveOrCancelledNodeAndCompletes) {
    auto* exec = Make<ExecuteNode>("exec");
    auto* target = Make("target");
    // A direct reference is run even when its object is off.
    target->gameObject()->SetActive(false);
    exec->executedNode = target;
    Start(exec);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(Count("target ran"), 1);

    target->running = WaitForever();
    // Cleared so that the single "exec onEndRun" counted below belongs to the cancelled run.
    journal.clear();
    run = exec->Run(source.Token());
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(target->IsCompletedRun());
    EXPECT_EQ(Count("exec onEndRun"), 1);
}

TEST_F(ControlNodesTest, AnExecutedNodeAlsoInTheTreeIsInitialisedOnce) {
    auto* seq = Make<Control::Sequence>("seq");
    auto* shared = Make("shared", seq);
    auto* exec = Make<ExecuteNode>("exec", seq);
    exec->executedNode = shared;
    Start(seq);
    // Both the sequence and the execute node initialise the shared node, but its init happens
    // once. It still runs twice, as a child and as the target.
    EXPECT_EQ(Count("shared init"), 1);
    EXPECT_EQ(Count("shared ran"), 2);
}

TEST_F(ControlNodesTest, AnExecutedNodeLeadingStraightBackFailsNamingIt) {
    auto* self = Make<ExecuteNode>("self");
    self->executedNode = self;
    // Start() gets through initialisation despite the circle; the failure comes from the run.
    Start(self);
    try {
        run.GetResult();
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("self"), std::string::npos);
    }

    // Through a sequence that holds the loop; a wait in between is a loop over frames, not a fault.
    auto* seq = Make<Control::Sequence>("seq");
    auto* loop = Make<LoopUntilAllNodeCompleted>("loop", seq);
    loop->executedNode = seq;
    Start(seq);
    EXPECT_THROW(run.GetResult(), std::logic_error);
}

// The missing target is found by Init(), before any run could reach it.
TEST_F(ControlNodesTest, AnUnsetExecutedNodeFailsInitialisation) {
    auto* exec = Make<ExecuteNode>("exec");
    EXPECT_THROW(exec->Init(source.Token()).GetResult(), engine::MissingReferenceException);
}

}  // namespace
}  // namespace test
