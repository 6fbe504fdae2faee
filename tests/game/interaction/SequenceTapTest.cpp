#include <string>
#include <vector>

#include "GestureFixture.h"
#include "game/interaction/SequenceTap.h"

namespace test {
namespace {

using Flow::Interaction::SequenceTap;
using Journal = std::vector<std::string>;

// A door at the origin to knock on three times, at most half a second apart, in frames of a
// tenth of a second. A knock is a press and release within one frame.
class SequenceTapTest : public GestureTest {
public:
    static constexpr float kTenth = 0.1f;

    SequenceTapTest() {
        door = Box("Door", {0, 0, 0});
        node = engine::GameObject::Create("Knock")->AddComponent<SequenceTap>();
        node->target = door;
        node->layerMask = 1 << kTapLayer;
        node->audioName = "Bonus";
        node->requiredTap = 3;
        node->maxSecondBetweenTwoTap = 0.5f;
    }

    engine::Task<> InitAndRun() {
        node->Init(source.Token()).GetResult();
        return node->Run(source.Token());
    }
    void Tenth(int frames = 1) { engine.StepFrames(frames, kTenth); }
    // Knocks at the world point in the next frame, then lets `frames` frames pass in all.
    void Knock(float x, float y, int frames) {
        engine::Touch::Current().PointerDown(1, Screen(x, y));
        engine::Touch::Current().PointerUp(1, Screen(x, y));
        Tenth(frames);
    }

    engine::BoxCollider2D* door = nullptr;
    SequenceTap* node = nullptr;
};

TEST_F(SequenceTapTest, KnocksWithinTheGapCountAndALongerPauseStartsAgain) {
    engine::Task<> run = InitAndRun();
    Knock(0, 0, 4);  // at 0
    Knock(0, 0, 4);  // at 0.4
    EXPECT_EQ(node->CurrentTap(), 2);
    Knock(0, 0, 1);  // at 0.8
    EXPECT_TRUE(node->IsTapped());
    EXPECT_TRUE(sounds->played.empty());
    Tenth();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(sounds->played, Journal{"Bonus"});
    EXPECT_FALSE(door->enabled());
    EXPECT_EQ(engine::Touch::OnFingerTap().count(), 0);

    // Neither the flag nor the count is cleared by a new run: it completes at once.
    run = node->Run(source.Token());
    Tenth();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(sounds->played, (Journal{"Bonus", "Bonus"}));
}

TEST_F(SequenceTapTest, APauseOverTheGapSetsTheCountBack) {
    engine::Task<> run = InitAndRun();
    Knock(0, 0, 6);  // at 0; the count goes back at 0.5
    EXPECT_EQ(node->CurrentTap(), 0);
    Knock(0, 0, 1);  // at 0.6
    EXPECT_EQ(node->CurrentTap(), 1);
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(SequenceTapTest, MissesNeitherCountNorReset) {
    node->requiredTap = 10;
    node->maxSecondBetweenTwoTap = 10;
    Box("Cover", {3, 0, -0.5f});
    door->size = {8, 1};  // reaches under the cover
    engine::Task<> run = InitAndRun();
    Knock(0, 0, 1);
    Knock(-3, 3, 1);  // elsewhere
    Knock(3, 0, 1);   // the cover comes first along the ray
    Knock(0, 0, 1);
    EXPECT_EQ(node->CurrentTap(), 2);

    // A knock whose press started over the interface and a second finger's knock.
    door->transform()->SetPosition({0, 4.2f, 0});
    Knock(0, 4.2f, 1);
    engine::Touch::Current().PointerDown(2, Screen(-4, -4));
    Tenth();
    Knock(0, 3.8f, 1);
    EXPECT_EQ(node->CurrentTap(), 2);
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(SequenceTapTest, OneOrFewerRequiredCompleteAtTheFirstKnock) {
    for (int required : {1, 0, -1}) {
        SCOPED_TRACE(required);
        SequenceTap* one = engine::GameObject::Create("One")->AddComponent<SequenceTap>();
        one->target = Box("Bell", {-3, -3, 0});
        one->layerMask = 1 << kTapLayer;
        one->requiredTap = required;
        one->Init(source.Token()).GetResult();
        engine::Task<> run = one->Run(source.Token());
        Knock(-3, -3, 2);
        EXPECT_TRUE(run.IsSucceeded());
        engine::Object::Destroy(one->gameObject());
        engine::Object::Destroy(one->target->gameObject());
        Tenth();
    }
}

TEST_F(SequenceTapTest, APendingResetOutlivesTheRunButNotTheNode) {
    node->requiredTap = 2;
    engine::Task<> run = InitAndRun();
    Knock(0, 0, 1);
    Knock(0, 0, 2);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(node->CurrentTap(), 2);
    Tenth(5);
    EXPECT_EQ(node->CurrentTap(), 0) << "the reset started by the first knock still came";

    // A level destroyed with a reset pending: nothing runs after it.
    SequenceTap* other = engine::GameObject::Create("Other")->AddComponent<SequenceTap>();
    other->target = Box("Far", {3, 3, 0});
    other->layerMask = 1 << kTapLayer;
    other->requiredTap = 3;
    other->maxSecondBetweenTwoTap = 0.5f;
    other->Init(source.Token()).GetResult();
    run = other->Run(source.Token());
    Knock(3, 3, 1);
    EXPECT_EQ(other->CurrentTap(), 1);
    engine::Object::Destroy(other->gameObject());
    Tenth(10);
    EXPECT_EQ(engine::Touch::OnFingerTap().count(), 0);
}

}  // namespace
}  // namespace test
