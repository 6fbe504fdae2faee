/*
 * Checks how wait nodes come to an end. A test builds a node, sets its fields and hands it to
 * Start, which keeps the resulting task in the shared `run`; Step then moves the engine on by
 * frames, and the test reads the task, the node's own completed state or the exception. Start
 * takes its token from the fixture's `source`, so a test that cancels `source` puts a new one in
 * place before the next Start. The hold tests reuse these helpers and move a target in and out of
 * a box while held time adds up in 0.25 s frames.
 */
#include <functional>
#include <memory>

#include "NodeFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/mechanics/ControlNodes.h"
#include "game/mechanics/HoldTransformInArea.h"
#include "game/mechanics/WaitNodes.h"

namespace test {
namespace {

using namespace Flow::Wait;
using Flow::Conditions::ConditionObjectInArea;

class WaitNodesTest : public NodeTest {
protected:
    // Init is waited out here, so an error in it would throw from Start itself, while an error in
    // the run stays in `run` until GetResult. Starting another node replaces the task: `run`
    // speaks for the last one alone.
    void Start(Node* node) {
        node->Init(source.Token()).GetResult();
        run = node->Run(source.Token());
    }
    // A 2 × 2 box centred on the origin at depth z.
    engine::BoxCollider2D* Area(float z = 0) {
        auto* go = engine::GameObject::Create("area");
        go->transform()->SetPosition({0, 0, z});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = {2, 2};
        return box;
    }
    engine::Transform* Target(engine::Vector3 at) {
        auto* go = engine::GameObject::Create("target");
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // A probe node whose one run has completed.
    ProbeNode* Completed(const std::string& name) {
        // The probe has to finish without a frame passing, because its result is taken straight
        // after the call.
        auto* node = Make(name);
        node->Run(source.Token()).GetResult();
        return node;
    }
    engine::Task<> run;
};

// Each of these holds at the start: the wait still ends only at the next poll.
TEST_F(WaitNodesTest, TestsThatHoldAtTheStartEndAtTheNextPoll) {
    // The cases are factories, not nodes, so that each node is built inside the loop under its own
    // trace name.
    std::vector<std::pair<std::string, std::function<Node*()>>> cases = {
        {"nodes, empty", [&] { return Make<WaitNodeCompleted>("w"); }},
        {"objects off, empty", [&] { return Make<WaitAllGameObjectsDisabled>("w"); }},
        {"objects on, empty", [&] { return Make<WaitAllNodeEnabled>("w"); }},
        {"conditions, empty", [&] { return Make<WaitAllConditions>("w"); }},
        {"number 0",
         [&] {
             auto* w = Make<WaitNumberOfNodeCompleted>("w");
             // The expected number keeps its default here. The one listed node has not run, so the
             // wait has to be content with no completed node.
             w->nodes = {Make("never")};
             return w;
         }},
        {"number -1",
         [&] {
             auto* w = Make<WaitNumberOfNodeCompleted>("w");
             w->expectedNumberNodeCompleted = -1;
             return w;
         }},
        {"any, empty and skip",
         [&] {
             auto* w = Make<WaitAnyNodeCompleted>("w");
             w->skipIfEmptyNodes = true;
             return w;
         }},
        {"any, one completed",
         [&] {
             auto* w = Make<WaitAnyNodeCompleted>("w");
             // One completed node of two is enough for this wait; the same pair keeps
             // WaitNodeCompleted waiting in the next test.
             w->nodes = {Make("never"), Completed("done")};
             return w;
         }},
        {"object off",
         [&] {
             auto* w = Make<WaitAllGameObjectsDisabled>("w");
             auto* off = engine::GameObject::Create("off");
             off->SetActive(false);
             w->gos = {off};
             return w;
         }},
    };
    for (auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        journal.clear();
        Node* wait = make();
        Start(wait);
        EXPECT_TRUE(!run.IsCompleted());
        Step();
        EXPECT_TRUE(run.IsSucceeded());
        EXPECT_TRUE(wait->IsCompletedRun());
    }
}

TEST_F(WaitNodesTest, WaitsThatNeverHoldLastUntilCancelledAndEndQuietly) {
    std::vector<std::pair<std::string, std::function<Node*()>>> cases = {
        {"any, empty without skip", [&] { return Make<WaitAnyNodeCompleted>("w"); }},
        {"number above the count",
         [&] {
             auto* w = Make<WaitNumberOfNodeCompleted>("w");
             w->nodes = {Completed("done")};
             w->expectedNumberNodeCompleted = 2;
             return w;
         }},
        {"nodes, one not completed",
         [&] {
             auto* w = Make<WaitNodeCompleted>("w");
             w->nodes = {Completed("done"), Make("never")};
             return w;
         }},
    };
    for (auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // A source per case: cancelling the fixture's `source` would also cancel the token that
        // Completed uses when the next case is built. Start cannot be used for the same reason, so
        // its two steps are repeated below.
        engine::CancellationTokenSource own;
        Node* wait = make();
        // Cleared after make(), since a Completed probe has run by then and the comparison at the
        // end wants the wait's entries alone.
        journal.clear();
        wait->Init(own.Token()).GetResult();
        run = wait->Run(own.Token());
        Step(20);
        EXPECT_TRUE(!run.IsCompleted());
        own.Cancel();
        Step();
        // A cancelled wait does not fail: its task succeeds, and IsCompletedRun on the node is
        // what tells it from a wait that held.
        EXPECT_TRUE(run.IsSucceeded());
        EXPECT_FALSE(wait->IsCompletedRun());
        EXPECT_EQ(journal, (Journal{"w onStartRun"}));
    }
}

TEST_F(WaitNodesTest, RemovingCompletedNodesAtTheStartIsForGood) {
    auto* a = Completed("a");
    auto* b = Completed("b");
    auto* wait = Make<WaitAnyNodeCompleted>("w");
    wait->nodes = {a, b};
    wait->removeCompletedNodeOnBeginRun = true;
    wait->skipIfEmptyNodes = true;
    Start(wait);
    // The list is already empty before the first frame, so the removal happens as the run begins,
    // not at a poll.
    EXPECT_TRUE(wait->nodes.empty());
    Step();
    EXPECT_TRUE(run.IsSucceeded());

    // Without skip the emptied list never holds, even once a struck-off node completes anew.
    wait->skipIfEmptyNodes = false;
    // Run again without Init, on the list that the first run emptied. `a` completes once more
    // below, but it is no longer listed.
    run = wait->Run(source.Token());
    a->Run(source.Token()).GetResult();
    Step(5);
    EXPECT_TRUE(!run.IsCompleted());
}

TEST_F(WaitNodesTest, ANodeBeingRunAgainReadsNotCompleted) {
    auto* listed = Make("listed");
    // The first run completes at once, so a wait that remembered old completions would end too
    // early below.
    listed->Run(source.Token()).GetResult();
    // Set before the second Run, which therefore lasts 3 frames: after 2 both it and the wait are
    // open, after 4 both have ended.
    listed->running = WaitFrames(3);
    auto again = listed->Run(source.Token());
    auto* wait = Make<WaitNodeCompleted>("w");
    wait->nodes = {listed};
    Start(wait);
    Step(2);
    EXPECT_TRUE(!run.IsCompleted());
    Step(2);
    EXPECT_TRUE(again.IsSucceeded());
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(WaitNodesTest, WaitSecondCountsScaledTime) {
    struct Case {
        float seconds, timeScale;
        int framesToEnd;
    };
    // 0 ends one frame on even while paused; 0.5 takes two 0.25 s frames.
    for (Case c : {Case{0, 0, 1}, Case{0, 1, 1}, Case{0.5f, 1, 2}}) {
        SCOPED_TRACE(c.seconds);
        engine::Time::SetTimeScale(c.timeScale);
        auto* wait = Make<WaitSecond>("w");
        wait->seconds = c.seconds;
        Start(wait);
        // For a case of one frame this is Step(0), which checks that the run is open before any
        // frame. For 0.5 s it is one frame, 0.25 s in.
        Step(c.framesToEnd - 1);
        EXPECT_TRUE(!run.IsCompleted());
        Step();
        EXPECT_TRUE(run.IsSucceeded());
    }
    // A positive length does not advance while paused.
    auto* paused = Make<WaitSecond>("paused");
    paused->seconds = 0.25f;
    engine::Time::SetTimeScale(0);
    // One frame passes at scale 0 before the start, so the wait begins when time already stands
    // still.
    Step();
    Start(paused);
    Step(10);
    EXPECT_TRUE(!run.IsCompleted());
    engine::Time::SetTimeScale(1);
    Step(2);
    EXPECT_TRUE(run.IsSucceeded());

    auto* negative = Make<WaitSecond>("negative");
    negative->seconds = -1;
    // Start returns normally even for a negative length; the error sits in the task and needs no
    // frame to get there.
    Start(negative);
    EXPECT_THROW(run.GetResult(), std::out_of_range);
}

TEST_F(WaitNodesTest, AreaWaitsIgnoreTheTargetsDepthTheConditionDoesNot) {
    auto* area = Area(0);
    auto* wait = Make<WaitUntilTargetInArea>("w");
    wait->area = area;
    auto* condition = engine::GameObject::Create("c")->AddComponent<ConditionObjectInArea>();
    condition->bound = area;
    struct Case {
        engine::Vector3 at;
        bool waitInside, conditionInside;
    };
    // The box reaches from -1 to 1 on both axes. At depth 5 only the wait sees the target inside,
    // the corner (1, -1) still counts as inside for both, and 1.01 is outside for both.
    for (Case c : {Case{{0.5f, 0.5f, 5}, true, false}, Case{{1, -1, 0}, true, true},
                   Case{{1.01f, 0, 0}, false, false}}) {
        SCOPED_TRACE(c.at.x);
        wait->target = Target(c.at);
        condition->target = wait->target;
        EXPECT_EQ(condition->CheckCondition(), c.conditionInside);
        Start(wait);
        Step();
        EXPECT_EQ(run.IsSucceeded(), c.waitInside);
        // The outside case leaves its wait running. It is cancelled and given a frame to end
        // before `source` is replaced, so it cannot run on into a later case.
        source.Cancel();
        Step();
        source = engine::CancellationTokenSource();
    }
}

TEST_F(WaitNodesTest, AnInactiveTargetCanCountAsOutside) {
    auto* wait = Make<WaitUntilTargetInArea>("w");
    wait->area = Area();
    wait->target = Target({0, 0, 0});
    wait->ignoreInactiveTarget = true;
    // The target stands at the centre throughout, so its active state is the only thing that
    // changes the outcome.
    wait->target->gameObject()->SetActive(false);
    Start(wait);
    Step(3);
    EXPECT_TRUE(!run.IsCompleted());
    wait->target->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

// Each node lacks one reference: a list entry, the area, and the hold's target. Init lets the gap
// pass, and the exception comes out of the run's task.
TEST_F(WaitNodesTest, AnUnsetEntryFailsTheRun) {
    auto* nodes = Make<WaitNodeCompleted>("nodes");
    nodes->nodes = {engine::Ref<Node>()};
    auto* area = Make<WaitUntilTargetInArea>("area");
    area->target = Target({0, 0, 0});
    auto* hold = Make<HoldTransformInArea>("hold");
    hold->area = Area();
    // The list type is spelled out because the three pointers have different types and could not
    // be deduced as one.
    for (Node* wait : std::initializer_list<Node*>{nodes, area, hold}) {
        SCOPED_TRACE(wait->gameObject()->name);
        Start(wait);
        Step();
        EXPECT_THROW(run.GetResult(), engine::MissingReferenceException);
    }
}

TEST_F(WaitNodesTest, AForceCountsOnlyWhileTheConditionWaitPolls) {
    auto* wait = Make<WaitAllConditions>("w");
    auto* condition = engine::GameObject::Create("c")->AddComponent<ConditionObjectInArea>();
    condition->bound = Area();
    // Far outside the box, so the condition cannot end the wait and only the force can.
    condition->target = Target({5, 5, 0});
    wait->conditions = {condition};
    auto* force = Make<Flow::Control::ForceWaitAllConditionsComplete>("force");
    force->waitAllConditions = wait;

    force->Run(source.Token()).GetResult();  // before the run: lost
    Start(wait);
    Step(3);
    EXPECT_TRUE(!run.IsCompleted());
    force->Run(source.Token()).GetResult();
    // The force's own run is over, yet the wait is still open: it takes note of the force at its
    // next poll.
    EXPECT_TRUE(!run.IsCompleted());
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

class HoldTest : public WaitNodesTest {
protected:
    // The target starts at the centre of the box, so time counts from the start unless a test
    // calls Away first.
    HoldTransformInArea* Hold(float duration, bool reset) {
        auto* hold = Make<HoldTransformInArea>("hold");
        hold->area = Area();
        hold->target = Target({0, 0, 0});
        hold->holdDuration = duration;
        hold->resetWhenOutOfArea = reset;
        return hold;
    }
    void Away(HoldTransformInArea* hold) { hold->target->SetPosition({9, 9, 0}); }
    void Back(HoldTransformInArea* hold) { hold->target->SetPosition({0, 0, 0}); }
};

TEST_F(HoldTest, TwoHalfStaysCompleteOnlyWithoutReset) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        auto* hold = Hold(1.0f, reset);
        Start(hold);
        Step(2);  // 0.5 s in
        Away(hold);
        Step(3);
        Back(hold);
        Step(2);  // another 0.5 s in
        // Without reset, 0.5 s and 0.5 s make the full 1 s and the hold ends. With reset, the
        // absence wipes the first half, leaving 0.5 s and an open run.
        EXPECT_EQ(run.IsSucceeded(), !reset);
        EXPECT_FLOAT_EQ(hold->ElapsedTime(), reset ? 0.5f : 1.0f);
        source.Cancel();
        Step();
        source = engine::CancellationTokenSource();
    }
}

TEST_F(HoldTest, NoDurationEndsAtTheFirstEndOfFrame) {
    auto* hold = Hold(0, false);
    // Moved out before the start: with no duration the hold ends even though the target is
    // outside.
    Away(hold);
    Start(hold);
    EXPECT_TRUE(!run.IsCompleted());
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(HoldTest, AnInactiveHolderCountsNothing) {
    auto* hold = Hold(0.5f, false);
    hold->gameObject()->SetActive(false);
    Start(hold);
    // Ten frames are 2.5 s, five times the duration, with the target inside all along.
    Step(10);
    EXPECT_TRUE(!run.IsCompleted());
    EXPECT_EQ(hold->ElapsedTime(), 0.0f);
}

TEST_F(HoldTest, AnInactiveTargetWithResetDropsTheTime) {
    // Five seconds are far more than the three frames stepped, so the hold cannot complete before
    // its time is read.
    auto* hold = Hold(5.0f, true);
    hold->ignoreInactiveTarget = true;
    Start(hold);
    Step(2);
    EXPECT_FLOAT_EQ(hold->ElapsedTime(), 0.5f);
    // The target has not moved; being inactive alone makes it count as outside, and the reset then
    // drops the 0.5 s.
    hold->target->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(hold->ElapsedTime(), 0.0f);
}

}  // namespace
}  // namespace test
