/*
 * Tests Hold with simulated touches: how held time adds up, pauses, resets and completes, and
 * which presses start no hold. Down, Move and Up set the touches, Quarter steps the frames that
 * handle them, and the listener added in the constructor collects what OnHolding reports.
 * Completion takes two steps: an update sets the completed flag once enough time is held, and the
 * run ends at a later poll, which also plays the sound and turns the collider off. Tests that need
 * another duration or mask set it before InitAndRun.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "game/interaction/Hold.h"

namespace test {
namespace {

using Flow::Interaction::Hold;
using Journal = std::vector<std::string>;

// A 2 x 2 doorbell at the origin on the hold layer; frames of a quarter second, so held times
// add up exactly.
class HoldTest : public GestureTest {
public:
    static constexpr int kHoldLayer = 9;
    static constexpr float kQuarter = 0.25f;

    HoldTest() {
        engine::LayerMask::SetLayerName(kHoldLayer, "Hold");
        bell = Box("Bell", {0, 0, 0}, kHoldLayer);
        bell->size = {2, 2};
        hold = engine::GameObject::Create("Hold")->AddComponent<Hold>();
        hold->area = bell;
        // The mask takes a bit, not the layer's number: layer 9 is 1 << 9, or 512.
        hold->layerMask = 1 << kHoldLayer;
        hold->holdDuration = 1;
        hold->audioName = "Bonus";
        hold->OnHolding.AddListener([this](float share) { shares.push_back(share); });
    }

    engine::Task<> InitAndRun() {
        hold->Init(source.Token()).GetResult();
        return hold->Run(source.Token());
    }
    void Quarter(int frames = 1) { engine.StepFrames(frames, kQuarter); }
    engine::Touch& touch() { return engine::Touch::Current(); }
    void Down(int pointer, float x, float y) { touch().PointerDown(pointer, Screen(x, y)); }
    void Move(int pointer, float x, float y) { touch().PointerMove(pointer, Screen(x, y)); }
    // Lifts the pointer at the place of the last finger in the list, whichever pointer that is, so
    // it suits tests with one finger down; with two, PointerUp is called with the position spelled
    // out. At least one finger must be on the screen.
    void Up(int pointer) { touch().PointerUp(pointer, touch().fingers().back()->screenPosition()); }

    engine::BoxCollider2D* bell = nullptr;
    Hold* hold = nullptr;
    // Held time divided by holdDuration, one entry for each report: 0.25 s of a 2 s hold is 0.125.
    std::vector<float> shares;
};

TEST_F(HoldTest, HoldingExactlyTheDurationCompletesWithTheSound) {
    engine::Task<> run = InitAndRun();
    EXPECT_TRUE(bell->enabled());
    Down(1, 0.5f, 0.5f);
    Quarter(3);  // the press frame counts too
    EXPECT_FALSE(hold->IsCompleted());
    Quarter();
    EXPECT_TRUE(hold->IsCompleted()) << "1 s held: the test is >=";
    EXPECT_EQ(shares, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(sounds->played.empty()) << "the sound waits for the poll";
    // The flag was set during the frame before; this one gives the run the poll that sees it.
    Quarter();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(sounds->played, Journal{"Bonus"});
    EXPECT_FALSE(bell->enabled());
    EXPECT_EQ(engine::Touch::OnFingerUpdate().count(), 0) << "the end lets go of the hold";

    // Neither the flag nor the time is cleared: the next run completes at its first poll.
    run = hold->Run(source.Token());
    Quarter();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(sounds->played, (Journal{"Bonus", "Bonus"}));
}

TEST_F(HoldTest, SlidingOutPausesAndAReleaseResetsToZero) {
    hold->holdDuration = 2;
    engine::Task<> run = InitAndRun();
    Down(1, 0, 0);
    Quarter(2);
    Move(1, 3, 0);
    // Frames outside report nothing either, which is why 0.25 stands only once in the list below.
    Quarter(2);
    EXPECT_FLOAT_EQ(hold->HoldTime(), 0.5f) << "outside: the time waits";
    EXPECT_FALSE(hold->CanHold());
    Move(1, 0.5f, -0.5f);  // back in
    Quarter();
    EXPECT_FLOAT_EQ(hold->HoldTime(), 0.75f);
    // The finger goes up at 0.75 s held. The frame's update brings that to 1 s, reported as 1 / 2
    // = 0.5, and the release then reports 0.
    Up(1);
    Quarter();
    EXPECT_FLOAT_EQ(hold->HoldTime(), 0);
    // The release frame's update still counts, then the release resets.
    EXPECT_EQ(shares, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0}));
    Quarter(4);
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(HoldTest, TwoFingersCountTwiceAndEitherReleaseResets) {
    engine::Task<> run = InitAndRun();
    Down(1, -0.5f, 0);
    Quarter();
    Down(2, 0.5f, 0);  // a second finger inside: its updates count too
    Quarter();
    // One finger gives 0.25 in the first frame, two give 0.25 each in the second: 0.75 in all.
    EXPECT_FLOAT_EQ(hold->HoldTime(), 0.75f);
    touch().PointerUp(2, Screen(0.5f, 0));
    Quarter();
    EXPECT_FLOAT_EQ(hold->HoldTime(), 0) << "lifting either finger ends the hold";
    // Pointer 1 is still down inside the bell, but without a new press it counts nothing.
    Quarter(2);
    EXPECT_FLOAT_EQ(hold->HoldTime(), 0) << "the first finger's hold ended with it";

    // Two fingers reach the second in two frames.
    touch().PointerUp(1, Screen(-0.5f, 0));
    // This frame passes with no finger down, so that pointer 1 is the first finger again when it
    // presses; Hold takes up a press from the first finger only.
    Quarter();
    Down(1, -0.5f, 0);
    Down(2, 0.5f, 0);
    Quarter(2);
    EXPECT_TRUE(hold->IsCompleted());
}

// A press that does not start a hold, by what lies under it.
struct PressCase {
    const char* name;
    engine::Vector2 at;
    // Runs on the fixture before Init and Run, so it can still change the mask, the bell's place
    // or the fingers on the screen.
    std::function<void(HoldTest&)> arrange;
};
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class HoldPressTest : public HoldTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(HoldPressTest, StartsNoHold) {
    GetParam().arrange(*this);
    engine::Task<> run = InitAndRun();
    // Gives a finger put down by arrange a frame of its own, so that in the SecondFinger case
    // pointer 1 really comes second.
    Quarter();
    Down(1, GetParam().at.x, GetParam().at.y);
    // Six frames are 1.5 s, longer than the 1 s duration, so a hold begun by mistake would have
    // completed by now.
    Quarter(6);
    EXPECT_FLOAT_EQ(hold->HoldTime(), 0);
    EXPECT_FALSE(run.IsCompleted());
    // A hold listens to updates only while it is held, so a count of zero shows that none began.
    EXPECT_EQ(engine::Touch::OnFingerUpdate().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoldPressTest,
    ::testing::Values(PressCase{"StartedOverTheInterface",
                                {0, 4.2f},
                                [](HoldTest& t) {
                                    // The bell moves up to the press, into the scene's interface
                                    // band, so the press is still on it and only the interface
                                    // rule can refuse it.
                                    t.bell->transform()->SetPosition({0, 4.2f, 0});
                                }},
                      PressCase{"AnotherColliderOnTheMaskInFront",
                                {0, 0},
                                [](HoldTest& t) {
                                    t.Box("Cover", {0, 0, -0.5f}, HoldTest::kHoldLayer);
                                }},
                      PressCase{
                          "AreaOffTheMask",
                          {0, 0},
                          [](HoldTest& t) { t.hold->layerMask = 1 << HoldTest::kOtherLayer; }},
                      PressCase{"SecondFinger", {0, 0}, [](HoldTest& t) { t.Down(7, -4, -4); }}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(HoldTest, NoDurationCompletesAtTheFirstUpdateAndReportsNoInfinity) {
    hold->holdDuration = 0;
    engine::Task<> run = InitAndRun();
    Down(1, 0, 0);
    Quarter();
    EXPECT_TRUE(hold->IsCompleted());
    Up(1);
    Quarter();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(shares, (std::vector<float>{1})) << "released after the end: nobody listens";

    // A release during a run of a zero-time hold reports 0, not 0/0.
    hold->holdDuration = -1;
    Hold* other = engine::GameObject::Create("Other")->AddComponent<Hold>();
    other->area = Box("Far", {3, 3, 0}, kHoldLayer);
    other->layerMask = 1 << kHoldLayer;
    other->holdDuration = 0;
    std::vector<float> seen;
    other->OnHolding.AddListener([&seen](float s) { seen.push_back(s); });
    other->Init(source.Token()).GetResult();
    engine::Task<> second = other->Run(source.Token());
    // Far from the other hold's collider, so no time is counted. The release still reports, with
    // zero time over zero duration.
    Down(1, -4, -4);
    Quarter();
    Up(1);
    Quarter();
    EXPECT_EQ(seen, (std::vector<float>{0}));
    EXPECT_FALSE(second.IsCompleted());
}

TEST_F(HoldTest, CancelledRunKeepsCountingUntilTheNodeGoes) {
    engine::Task<> run = InitAndRun();
    Down(1, 0, 0);
    Quarter();
    source.Cancel();
    Quarter();
    // A cancelled run also ends as succeeded; IsCompletedRun is what tells it from a finished one.
    // The hooks and the collider stay, so the frame after the cancel still adds its quarter: 0.25
    // to 0.5.
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(hold->IsCompletedRun());
    EXPECT_TRUE(bell->enabled());
    EXPECT_FLOAT_EQ(hold->HoldTime(), 0.5f);
    engine::Object::Destroy(hold->gameObject());
    Quarter();
    EXPECT_EQ(engine::Touch::OnFingerDown().count(), 0);
    EXPECT_EQ(engine::Touch::OnFingerUpdate().count(), 0);
    EXPECT_EQ(engine::Touch::OnFingerUp().count(), 0);
}

}  // namespace
}  // namespace test
