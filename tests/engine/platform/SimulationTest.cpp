/*
 * Checks when simulated services answer requests under the by-hand, scripted and automatic
 * policies. A parameterised test sends the same two requests under each policy, destroys one asker
 * and steps the engine; two plain tests cover a request left waiting and a timed delivery. Answers
 * pass through the core and reach the callbacks while frames are stepped, so the tests count them
 * before and after stepping.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/SimulationCore.h"

namespace {

struct PolicyCase {
    const char* name;
    engine::AnswerPolicy policy;
    bool scripted;        // an answer is queued before the request
    bool answeredByHand;  // the test answers after the request
    bool expectOk;
};

class SimulationTest : public ::testing::TestWithParam<PolicyCase> {
protected:
    engine::Engine engine;
};

}  // namespace

TEST_P(SimulationTest, AnswersComeOnALaterFrameAndNeverToADestroyedOwner) {
    const PolicyCase& c = GetParam();
    auto& core = engine::SimulationCore::Current();
    core.SetPolicy(c.policy);
    engine::AutomaticPolicy automatic;
    automatic.fillRate = 0;  // the automatic policy then fails every load
    core.SetAutomatic(automatic);
    if (c.scripted) core.Script("Load", engine::SimAnswer::Ok());

    auto* owner = engine::GameObject::Create("asker");
    auto* gone = engine::GameObject::Create("gone");
    int answers = 0, goneAnswers = 0;
    bool ok = false;
    core.Request("ads", "Load", {"unit"}, owner, engine::RequestKind::Fill,
                 [&](const engine::SimAnswer& a) {
                     ++answers;
                     ok = a.ok;
                 });
    core.Request("ads", "Load", {"unit"}, gone, engine::RequestKind::Fill,
                 [&](const engine::SimAnswer&) { ++goneAnswers; });
    EXPECT_EQ(answers, 0) << "never inside the call";
    if (c.answeredByHand) {
        // Under Script the one queued answer goes to the first request, so just the second still
        // waits. Under ByHand both wait.
        EXPECT_EQ(core.Pending("Load").size(), c.scripted ? 1u : 2u);
        core.AnswerAll("Load", engine::SimAnswer::Ok());
        EXPECT_EQ(answers, 0) << "not inside the test's answer either";
    }
    engine::Object::Destroy(gone);
    // The flush removes the second asker before the frames that deliver answers, so its callback
    // must stay silent while the first still gets its answer.
    engine.FlushDestroyed();
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ok, c.expectOk);
    EXPECT_EQ(goneAnswers, 0);
    // Both requests count as calls, even the one whose asker was gone before its answer.
    EXPECT_EQ(core.Count("ads", "Load"), 2);
    EXPECT_EQ(core.Calls("ads")[0], "Load unit");
}

INSTANTIATE_TEST_SUITE_P(
    Policies, SimulationTest,
    ::testing::Values(PolicyCase{"ByHand", engine::AnswerPolicy::ByHand, false, true, true},
                      PolicyCase{"Script", engine::AnswerPolicy::Script, true, true, true},
                      PolicyCase{"Automatic", engine::AnswerPolicy::Automatic, false, false,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulationCoreTest, AByHandRequestWaitsForTheTest) {
    engine::Engine engine;
    auto& core = engine::SimulationCore::Current();
    core.SetPolicy(engine::AnswerPolicy::ByHand);
    int answers = 0;
    core.Request("ads", "Show", {}, nullptr, engine::RequestKind::Always,
                 [&](const engine::SimAnswer&) { ++answers; });
    engine.StepFrames(10, 0.1f);
    EXPECT_EQ(answers, 0);
    // A false result tells the test that no request of that name was waiting; the Show request
    // stays pending.
    EXPECT_FALSE(core.Answer("Load", engine::SimAnswer::Ok())) << "nothing of that call waits";
    EXPECT_TRUE(core.Answer("Show", engine::SimAnswer::Ok()));
    engine.Step(0.1f);
    EXPECT_EQ(answers, 1);
}

TEST(SimulationCoreTest, TimedDeliveryCountsRealTimeEvenWhilePaused) {
    engine::Engine engine;
    auto& core = engine::SimulationCore::Current();
    engine::Time::SetTimeScale(0);
    int calls = 0;
    core.DeliverAfter(
        nullptr, [&] { ++calls; }, 0.5f);
    // Four frames make 0.4 s, short of the 0.5 s delay; two more make 0.6 s. Scaled time stands
    // still here, so a delay counted in it would not run out.
    engine.StepFrames(4, 0.1f);
    EXPECT_EQ(calls, 0);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(calls, 1);
}
