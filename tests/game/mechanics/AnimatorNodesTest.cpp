/*
 * Drives the animation nodes against one real animator and checks what each leaves on it:
 * parameters, playing state, speed, or a wait that ends. The fixture builds the controller in
 * code, and each test makes its nodes, sets their fields and runs them on the fixture's token.
 * Nodes that act at once are checked straight after GetResult(), while waits are kept as tasks and
 * moved on with Step(), which advances a quarter of a second a frame. The waiters depend on the
 * firer, which passes animation names from clip events, or from direct calls, to whoever is
 * subscribed.
 */
#include <memory>
#include <string>
#include <vector>

#include "NodeFixture.h"
#include "engine/animation/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "game/mechanics/AnimatorNodes.h"

namespace test {
namespace {

using namespace Flow::Animations;

// An owl with a "Blink" of 0.5 s and a "Stretch" of 1 s, a float "Height" and a bool "Awake".
class AnimatorNodesTest : public NodeTest {
protected:
    // The member initialisers below have already run here, so the controller, the animator and the
    // firer exist before this body fills them in.
    AnimatorNodesTest() {
        engine::TypeRegistry::Instance().Register<AnimationEventFirer>();  // clip events find it
        // Both parameters start at zero or false, which the sums in the tests count on.
        controller->parameters = {{"Height", engine::AnimatorParameterType::Float, 0, 0, false},
                                  {"Awake", engine::AnimatorParameterType::Bool, 0, 0, false}};
        // "Sleep" is the default state. It and "Hoot" have no clip, so they can be played but
        // offer no length to wait for.
        controller->layers.push_back({"Base",
                                      {{"Sleep", nullptr, {}},
                                       {"Blink", engine::AnimationClip::Create("Blink", 0.5f), {}},
                                       {"Stretch", engine::AnimationClip::Create("Stretch", 1), {}},
                                       {"Hoot", nullptr, {}}},
                                      "Sleep",
                                      {}});
        animator->controller = controller;
    }
    // Name of the state now playing on layer 0, the only layer the controller has.
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).shortName; }
    // Each waiter made here listens to the same firer, so a single report can reach several of
    // them.
    WaitCurrentAnimationCompleted* Waiter(const std::string& name, const std::string& animation) {
        auto* w = Make<WaitCurrentAnimationCompleted>(name);
        w->firer = firer;
        w->animationName = animation;
        return w;
    }

    // Must stay declared above the firer, whose initialiser reads this pointer to find the owl's
    // object.
    engine::Animator* animator =
        engine::GameObject::Create("owl")->AddComponent<engine::Animator>();
    // Sits on the animator's own object, where the clip event test expects the animator to reach
    // it.
    AnimationEventFirer* firer = animator->gameObject()->AddComponent<AnimationEventFirer>();
    std::shared_ptr<engine::AnimatorController> controller =
        engine::AnimatorController::Create("owl");
};

TEST_F(AnimatorNodesTest, ParameterNodesSetAndAddAndOnlyTheSpeedNodeTouchesTheSpeed) {
    auto* add = Make<AddFloatAnim>("add");
    add->animator = animator;
    add->paramName = "Height";
    add->value = 1.5f;
    // Two runs tell adding from setting: 0 + 1.5 + 1.5 = 3, where a set would leave 1.5.
    add->Run(source.Token()).GetResult();
    add->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(animator->GetFloat("Height"), 3) << "added twice";

    auto* set = Make<SetFloatAnim>("set");
    auto* speedParam = Make<SetSpeedAnim>("speedParam");
    set->animator = speedParam->animator = animator;
    set->paramName = speedParam->paramName = "Height";
    set->value = 4;
    // The parameter comes in at 3 and the node runs twice, so 4 proves that the old value is
    // overwritten; adding would give 11.
    set->Run(source.Token()).GetResult();
    set->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(animator->GetFloat("Height"), 4);
    // Starts from the 4 left above: adding twice would end at 18, setting ends at 7.
    speedParam->value = 7;
    speedParam->Run(source.Token()).GetResult();
    speedParam->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(animator->GetFloat("Height"), 7);
    EXPECT_FLOAT_EQ(animator->speed, 1) << "the parameter, not the animator's speed";

    auto* speed = Make<SetAnimatorSpeed>("speed");
    speed->animator = animator;
    speed->speed = 2;
    speed->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(animator->speed, 2);

    auto* awake = Make<SetBoolAnim>("awake");
    awake->animator = animator;
    awake->paramName = "Awake";
    awake->value = true;
    awake->Run(source.Token()).GetResult();
    EXPECT_TRUE(animator->GetBool("Awake"));
    // The list stays empty although the controller does have the bool "Awake".
    EXPECT_TRUE(awake->GetBoolParamNames().empty()) << "parameter lists are the editor's";
}

TEST_F(AnimatorNodesTest, PlayAnimationWithItsDefaultsPlaysOnLayerZeroFromTheStart) {
    auto* play = Make<PlayAnimation>("play");
    play->animator = animator;
    play->animationName = "Stretch";
    play->Run(source.Token()).GetResult();
    EXPECT_EQ(State(), "Stretch");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    // The names come from the clips, in state order, so "Sleep" and "Hoot" are left out.
    EXPECT_EQ(play->GetAnimName(), (std::vector<std::string>{"Blink", "Stretch"}));
}

TEST_F(AnimatorNodesTest, WaitAnimationWaitsItsClipsFullLengthOrNothingForAnUnknownClip) {
    auto* wait = Make<WaitAnimation>("wait");
    wait->animator = animator;
    wait->animationName = "Stretch";
    // Init() looks up the clip's length, so it has to come before Run() and needs the animator and
    // the clip name set.
    wait->Init(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(wait->animationDuration, 1);
    animator->speed = 2;  // the clip ends in 0.5 s; the wait is its length all the same
    auto run = wait->Run(source.Token());
    EXPECT_EQ(State(), "Stretch");
    // Three frames make 0.75 s, past the clip's end at double speed but short of the 1 s wait. The
    // fourth frame reaches it.
    Step(3);
    EXPECT_FALSE(run.IsCompleted());
    Step();
    EXPECT_TRUE(run.IsSucceeded());

    auto* hoot = Make<WaitAnimation>("hoot");
    hoot->animator = animator;
    hoot->animationName = "Hoot";  // a state with no clip
    hoot->Init(source.Token()).GetResult();
    // An unknown clip is no error: the state is played and the wait has no length.
    auto hooting = hoot->Run(source.Token());
    EXPECT_EQ(State(), "Hoot") << "the state is still played";
    Step();
    EXPECT_TRUE(hooting.IsSucceeded()) << "a wait of 0 s";
}

TEST_F(AnimatorNodesTest, WaitAnimationWithoutAControllerOrAnimatorFailsItsInitialisation) {
    auto* unset = Make<WaitAnimation>("unset");
    // With no animator set, the failure is stored in the task that Init() returns and thrown by
    // GetResult().
    EXPECT_THROW(unset->Init(source.Token()).GetResult(), engine::MissingReferenceException);
    auto* bare = engine::GameObject::Create("bare")->AddComponent<engine::Animator>();
    auto* noController = Make<WaitAnimation>("noController");
    noController->animator = bare;
    // The animator is there but has no controller to search for clips, which is reported as a
    // logic error.
    EXPECT_THROW(noController->Init(source.Token()).GetResult(), std::logic_error);
}

TEST_F(AnimatorNodesTest, AWaiterEndsOnAReportOfItsNameMadeAfterItsRunBegan) {
    // Nobody is subscribed yet, since a waiter subscribes in Run(), so this report is lost and
    // both runs below have to wait for another.
    firer->FireFinishedEvent("Fly");  // before any run: missed
    auto* a = Waiter("a", "Fly");
    auto* b = Waiter("b", "Fly");
    auto runA = a->Run(source.Token());
    auto runB = b->Run(source.Token());
    Step(2);
    EXPECT_FALSE(runA.IsCompleted());
    firer->FireFinishedEvent("Blink");
    Step();
    EXPECT_FALSE(runA.IsCompleted()) << "another name is ignored";
    // The report only marks the waiters. Their runs see the mark when they next poll, in the
    // Step() below.
    firer->FireFinishedEvent("Fly");
    EXPECT_FALSE(runA.IsCompleted()) << "tested at the frame's end of updates";
    Step();
    EXPECT_TRUE(runA.IsSucceeded());
    EXPECT_TRUE(runB.IsSucceeded()) << "one report ends both";
    EXPECT_EQ(firer->OnAnimationFinished.size(), 0u) << "each end unsubscribes its run";

    // The mark from the first run is not cleared by a new one, so this run ends without a further
    // report.
    auto again = a->Run(source.Token());
    Step();
    EXPECT_TRUE(again.IsSucceeded()) << "once heard, it holds";
}

TEST_F(AnimatorNodesTest, ACancelledWaiterStaysSubscribedAndADestroyedOneIsNeverCalled) {
    auto* cancelled = Waiter("cancelled", "Fly");
    auto* destroyed = Waiter("destroyed", "Fly");
    // A source of its own lets one waiter be cancelled while the other goes on under the fixture's
    // token.
    engine::CancellationTokenSource level;
    auto run = cancelled->Run(level.Token());
    destroyed->Run(source.Token()).Forget();
    Step();
    level.Cancel();
    Step();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(cancelled->IsCurrentAnimationCompleted());
    // Destroying the node's object takes its handler off the firer's event, so of the two
    // subscriptions only the cancelled run's is left.
    engine::Object::Destroy(destroyed->gameObject());
    Step();
    EXPECT_EQ(firer->OnAnimationFinished.size(), 1u) << "the cancelled run's subscription stays";
    // The cancelled waiter's handler is still called and marks it completed, though its run ended
    // long before.
    firer->FireFinishedEvent("Fly");
    EXPECT_TRUE(cancelled->IsCurrentAnimationCompleted()) << "a later report still counts";
}

TEST_F(AnimatorNodesTest, AClipEventReachesTheFirerThroughTheAnimator) {
    auto clip = engine::AnimationClip::Create("Fly", 1);
    // The event sits at 1 s, the clip's very end, and carries "Fly" as the string handed to the
    // method of that name on the firer.
    clip->AddEvent({1, "FireFinishedEvent", "Fly", 0, 0});
    controller->layers[0].states.push_back({"Fly", clip, {}});
    // Set again because a state was added after the constructor had assigned the controller.
    animator->SetController(controller);
    auto* wait = Waiter("wait", "Fly");
    auto run = wait->Run(source.Token());
    std::vector<std::string> started;
    firer->OnAnimationStarted.Add([&](const std::string& n) { started.push_back(n); });
    // Started and finished are separate events: this one reaches the listener above and leaves the
    // waiter waiting.
    firer->FireStartedEvent("Fly");
    EXPECT_EQ(started, (std::vector<std::string>{"Fly"}));
    animator->Play("Fly");
    // Four frames bring the clip to 1 s, yet the waiter is not done. The two that follow leave
    // room for the event to fire and for the waiter's poll to see it.
    Step(4);
    EXPECT_FALSE(run.IsCompleted());
    Step(2);
    EXPECT_TRUE(run.IsSucceeded());
}

}  // namespace
}  // namespace test
