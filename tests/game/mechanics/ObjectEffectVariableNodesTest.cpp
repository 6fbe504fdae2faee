/*
 * Exercises nodes that act on the scene, on audio, haptics and particles, and on shared variables.
 * Most tests follow one pattern: make the object to act on, point a node's fields at it, run the
 * node and read the object back. Work that is done at once is checked straight after Run, while
 * tweens, waits and destruction need Step to pass frames. Audio goes to a recording service held
 * by the fixture, so calls can be checked even after the node that made them is gone. Failure
 * cases also check what had already happened before the fault.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

#include "NodeFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/platform/Haptics.h"
#include "game/core/ServiceLocator.h"
#include "game/mechanics/EffectNodes.h"
#include "game/mechanics/SceneObjectNodes.h"
#include "game/mechanics/VariableNodes.h"
#include "support/SilentAudio.h"

namespace test {
namespace {

// What was played and stopped, and which ids still sound.
class RecordingAudio : public SilentAudio {
public:
    // Writes "play <id> <type number>" with " loop" added for a looping sound. Nothing here ends
    // by itself: an id stays in `playing` until it is stopped, even when it does not loop.
    void Play(const std::string& id, AudioType type, bool loop) override {
        calls.push_back("play " + id + " " + std::to_string(static_cast<int>(type)) +
                        (loop ? " loop" : ""));
        playing.insert(id);
    }
    // Logged even when the id is not playing, so a superfluous stop shows up in `calls`.
    void Stop(const std::string& id) override {
        calls.push_back("stop " + id);
        playing.erase(id);
    }
    std::vector<std::string> calls;
    std::set<std::string> playing;
};

// Helpers for tests that switch, draw or move objects. Comparisons allow a small error, because
// positions and angles pass through float rotations.
class ObjectNodesTest : public NodeTest {
protected:
    engine::GameObject* Object(const std::string& name, bool active) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
    static void ExpectNear(engine::Vector3 expected, engine::Vector3 actual, float eps = 1e-3f) {
        EXPECT_NEAR(expected.x, actual.x, eps);
        EXPECT_NEAR(expected.y, actual.y, eps);
        EXPECT_NEAR(expected.z, actual.z, eps);
    }
    // Angles compared as orientations: 360 and 0 are the same turn.
    static void ExpectSameTurn(float expected, float actual) {
        // The distance is taken the short way round: 359.995 against 0 gives d = 359.995, and the
        // smaller of d and 360 - d is 0.005, which passes.
        float d = std::fmod(std::fabs(expected - actual), 360.0f);
        EXPECT_NEAR(std::min(d, 360.0f - d), 0, 1e-2f) << expected << " vs " << actual;
    }
};

// ---- switching objects ----

TEST_F(ObjectNodesTest, RandomSwitchingOnDrawsDistinctObjectsOrFailsWithNothingSwitched) {
    struct Case {
        const char* name;
        int listed;  // objects in the list
        bool twice;  // the first object listed once more, in place of the last
        int asked;
        int switchedOn;       // -1: the run fails
        const char* message;  // of the failure
    } cases[] = {
        {"none asked", 3, false, 0, 0, ""},
        {"all", 3, false, 3, 3, ""},
        {"too many", 3, false, 4, -1, "List is not enough 4 items."},
        {"empty", 0, false, 1, -1, "List is empty or null."},
        {"one object twice", 2, true, 2, -1, "List is not enough 2 distinct items."},
    };
    // Every case has its own node and objects, all switched off at first, so the count of active
    // ones is exactly what the run switched on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* node = Make<GameObjects::EnableRandomGameObjects>("random");
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < c.listed; ++i) objects.push_back(Object("hat", false));
        for (auto* go : objects) node->gos.push_back(go);
        // Replaces the last entry, so the list keeps its length but has one distinct object less.
        // With two listed and two asked, the length is sufficient and only the check for distinct
        // items can fail.
        if (c.twice) node->gos.back() = objects.front();
        node->numberOfGameObjects = c.asked;
        EXPECT_EQ(node->TotalGameObjects(), c.listed);
        engine::Task<> run = node->Run(source.Token());
        int on = 0;
        // Counts objects, not draws: in the case "all" an object drawn twice would leave another
        // one off and give less than 3.
        for (auto* go : objects) on += go->activeSelf() ? 1 : 0;
        if (c.switchedOn < 0) {
            ASSERT_TRUE(run.IsFaulted());
            try {
                run.GetResult();
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            // The list is checked before anything is switched, so a failed run leaves no object
            // half chosen.
            EXPECT_EQ(on, 0);
        } else {
            EXPECT_TRUE(run.IsSucceeded());
            EXPECT_EQ(on, c.switchedOn);
        }
    }
}

TEST_F(ObjectNodesTest, AnEmptyEntryFailsTheRunAfterTheEarlierObjectsSwitched) {
    auto* node = Make<GameObjects::EnableGameObjects>("on");
    auto* first = Object("first", false);
    auto* last = Object("last", false);
    // The list is worked through in order and nothing is undone: the object before the gap stays
    // on and the one after it is never reached.
    node->gos = {first, nullptr, last};
    engine::Task<> run = node->Run(source.Token());
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_THROW(run.GetResult(), engine::MissingReferenceException);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(last->activeSelf());

    auto* off = Make<GameObjects::DisableGameObjects>("off");
    // The same object twice is accepted here, as switching off what is already off changes
    // nothing.
    off->gos = {first, first};
    EXPECT_TRUE(off->Run(source.Token()).IsSucceeded());
    EXPECT_FALSE(first->activeSelf());
}

// ---- drawing order ----

TEST_F(ObjectNodesTest, SortingNodesSetOrdersAndAnUnknownLayerKeepsTheLayer) {
    auto* sprite = engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
    auto* order = Make<Flow::Graphic::SetRendererSortingOrder>("order");
    order->ren = sprite;
    order->sortingOrder = 7;
    order->Run(source.Token()).GetResult();
    EXPECT_EQ(sprite->sortingOrder, 7);

    auto* layer = Make<Flow::Graphic::SetSortingLayerName>("layer");
    layer->ren = sprite;
    layer->layerName = "Interactable";
    layer->Run(source.Token()).GetResult();
    EXPECT_EQ(sprite->sortingLayerName(), "Interactable");
    layer->layerName = "Nowhere";
    // Captures the log from here on, so the warning counted below comes from the run with the
    // unknown name. That run succeeds all the same and the sprite keeps "Interactable".
    engine::LogCapture log;
    EXPECT_TRUE(layer->Run(source.Token()).IsSucceeded());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Nowhere"), 1);
    EXPECT_EQ(sprite->sortingLayerName(), "Interactable");
    EXPECT_EQ(Flow::Graphic::SetSortingLayerName::GetLayerNames(), engine::SortingLayers::Names());
}

// ---- transforms ----

TEST_F(ObjectNodesTest, FlipNegatesTheFirstFlaggedAxisOnlyAndTwiceRestores) {
    using Axis = Flow::Transform::FlipTransform::Axis;
    auto* flip = Make<Flow::Transform::FlipTransform>("flip");
    auto* t = engine::GameObject::Create("t")->transform();
    t->SetLocalScale({1, 2, 3});
    flip->target = t;
    struct Case {
        int axis;
        // The bits 2, 4 and 8 stand for x, y and z, and the lowest one set wins: 4 | 8 flips y
        // alone and leaves z as it is. With no bit set, the scale stays unchanged.
        engine::Vector3 once;
    } cases[] = {{2 | 4 | 8, {-1, 2, 3}}, {4 | 8, {1, -2, 3}}, {8, {1, 2, -3}}, {0, {1, 2, 3}}};
    for (const Case& c : cases) {
        flip->axis = static_cast<Axis>(c.axis);
        flip->Run(source.Token()).GetResult();
        ExpectNear(c.once, t->localScale());
        // The second flip brings back {1, 2, 3}, which is also the scale the next case starts
        // from.
        flip->Run(source.Token()).GetResult();
        ExpectNear({1, 2, 3}, t->localScale());
    }
}

// Without tweening no frame is needed. The rotation is added to the current angles, so two runs of
// 90 give 180.
TEST_F(ObjectNodesTest, AddRotationAddsUpAtOnce) {
    auto* rotate = Make<Flow::Transform::AddRotation>("rotate");
    auto* t = engine::GameObject::Create("t")->transform();
    rotate->source = t;
    rotate->rotation = {0, 0, 90};
    EXPECT_TRUE(rotate->Run(source.Token()).IsSucceeded());
    EXPECT_TRUE(rotate->Run(source.Token()).IsSucceeded());
    ExpectSameTurn(180, t->eulerAngles().z);
}

TEST_F(ObjectNodesTest, TweenedWholeTurnEndsWhereItBeganAfterItsDuration) {
    auto* rotate = Make<Flow::Transform::AddRotation>("rotate");
    auto* t = engine::GameObject::Create("t")->transform();
    rotate->source = t;
    rotate->rotation = {0, 0, 360};
    rotate->tweening = true;
    rotate->duration = 1;
    engine::Task<> run = rotate->Run(source.Token());
    Step(2);
    EXPECT_FALSE(run.IsCompleted());
    // Halfway through, the object still shows its starting orientation: 360 degrees is the same
    // turn as 0, so there is no visible way to go. The run nevertheless lasts for its duration.
    ExpectSameTurn(0, t->eulerAngles().z);
    // One second is four frames. The fifth leaves room for the run to notice that its tween has
    // ended.
    Step(3);
    EXPECT_TRUE(run.IsSucceeded());
    ExpectSameTurn(0, t->eulerAngles().z);
}

TEST_F(ObjectNodesTest, ASecondTweenedRunStartsFromTheHalfTurnedAnglesAndIsTheOneHeld) {
    auto* rotate = Make<Flow::Transform::AddRotation>("rotate");
    auto* t = engine::GameObject::Create("t")->transform();
    rotate->source = t;
    rotate->rotation = {0, 0, 90};
    rotate->tweening = true;
    rotate->duration = 1;
    engine::Task<> first = rotate->Run(source.Token());
    // A copy of the handle, since the second run puts its own tween into the node's field.
    engine::Tween firstTween = rotate->tween;
    Step(2);
    // Two of the four frames have passed, so half of the 90 degrees is done.
    ExpectSameTurn(45, t->eulerAngles().z);
    source.Cancel();  // the level's token does not stop a started turn
    // Starts at the 45 degrees reached so far and aims for 45 + 90 = 135. It gets an empty token
    // because the source has just been cancelled.
    engine::Task<> second = rotate->Run(engine::CancellationToken{});
    // The first tween goes on beside the second one. Starting a new run does not stop it; the node
    // merely no longer refers to it.
    EXPECT_TRUE(firstTween.IsActive());
    EXPECT_FALSE(engine::Tween(rotate->tween) == firstTween);
    Step(8);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsSucceeded());
    // The later tween decides the final angle. Eight frames cover the full second of both, the
    // first having had two frames already.
    ExpectSameTurn(135, t->eulerAngles().z);
}

TEST_F(ObjectNodesTest, PositionsCopyWithoutConversionAndReparentingKeepsTheWorldPose) {
    auto* parent = engine::GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    auto* target = engine::GameObject::Create("target", parent)->transform();
    target->SetLocalPosition({1, 2, 0});
    auto* mover = engine::GameObject::Create("mover")->transform();

    auto* place = Make<Flow::Transform::SetPosition>("place");
    place->source = mover;
    place->target = target;
    place->useTargetLocalPosition = true;
    place->Run(source.Token()).GetResult();
    // The target's local {1, 2, 0} is written as the mover's world position as it is, without
    // adding the parent's offset of 10. With the flag off, the mover gets the world position {11,
    // 2, 0}.
    ExpectNear({1, 2, 0}, mover->position());
    place->useTargetLocalPosition = false;
    place->Run(source.Token()).GetResult();
    ExpectNear({11, 2, 0}, mover->position());

    // Rotating and scaling the parent first gives the reparenting something to compensate for.
    // Under an untouched parent, part of a wrong conversion could go unnoticed.
    parent->SetEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});
    const engine::Vector3 before = mover->position();
    auto* reparent = Make<Flow::Transform::SetParent>("reparent");
    reparent->source = mover;
    reparent->target = parent;
    reparent->Run(source.Token()).GetResult();
    EXPECT_EQ(mover->parent(), parent);
    ExpectNear(before, mover->position());
    ExpectNear({0, 0, 0}, mover->eulerAngles());

    auto* turn = Make<Flow::Transform::SetRotation>("turn");
    turn->source = mover;
    turn->target = parent;
    turn->setLocalRotation = true;
    turn->Run(source.Token()).GetResult();
    ExpectSameTurn(90, mover->localEulerAngles().z);
    // The parent's 90 degrees are copied into the mover's local rotation, and the mover is now its
    // child, so the world angle is 90 + 90 = 180.
    ExpectSameTurn(180, mover->eulerAngles().z);

    auto* scale = Make<Flow::Transform::ScaleSetter>("scale");
    scale->target = mover;
    scale->scale = {3, 3, 1};
    scale->Run(source.Token()).GetResult();
    ExpectNear({3, 3, 1}, mover->localScale());
}

// ---- effects ----

class EffectNodesTest : public NodeTest {
protected:
    void SetUp() override { ServiceLocator::Registry<IAudioService>(audio); }
    void TearDown() override { ServiceLocator::Clear(); }
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

// The run of a looping sound completes at once, so the sound is not tied to the run. Two things
// end it here: a StopAudio with the same id, and the destruction of the node that plays it.
TEST_F(EffectNodesTest, ALoopingSoundOutlivesItsNodeUntilAStopOrTheNodesDestruction) {
    auto* play = Make<Flow::Effect::PlayAudio>("play");
    play->audioName = "tune";
    play->audioType = AudioType::Music;
    play->loop = true;
    EXPECT_TRUE(play->Run(source.Token()).IsSucceeded());
    Step(4);
    EXPECT_TRUE(audio->playing.count("tune"));
    auto* stop = Make<Flow::Effect::StopAudio>("stop");
    stop->audioName = "tune";
    stop->audioType = AudioType::Sfx;  // the stop goes by id alone
    EXPECT_TRUE(stop->Run(source.Token()).IsSucceeded());
    EXPECT_FALSE(audio->playing.count("tune"));
    play->Run(source.Token()).GetResult();
    engine::Object::Destroy(play->gameObject());
    // Destruction happens during this frame, and the stop is sent as part of it.
    Step();
    EXPECT_FALSE(audio->playing.count("tune"));
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"play tune 1 loop", "stop tune",
                                                      "play tune 1 loop", "stop tune"}));
}

// Stopping goes by id, not by who started the sound. Node b has never run, yet destroying it stops
// the "pop" that a started, so nodes sharing an id also share its end.
TEST_F(EffectNodesTest, EitherOfTwoNodesWithOneIdStopsItAndOneNeverRunStopsToo) {
    auto* a = Make<Flow::Effect::PlayAudio>("a");
    auto* b = Make<Flow::Effect::PlayAudio>("b");
    a->audioName = b->audioName = "pop";
    a->Run(source.Token()).GetResult();
    engine::Object::Destroy(b->gameObject());
    Step();
    EXPECT_FALSE(audio->playing.count("pop"));
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"play pop 0", "stop pop"}));
}

// An unknown type is ignored without a fault: the run succeeds and the service is not called at
// all.
TEST_F(EffectNodesTest, AnAudioTypeOutsideTheThreePlaysNothing) {
    auto* play = Make<Flow::Effect::PlayAudio>("play");
    play->audioName = "pop";
    play->audioType = static_cast<AudioType>(3);
    EXPECT_TRUE(play->Run(source.Token()).IsSucceeded());
    EXPECT_TRUE(audio->calls.empty());
}

TEST_F(EffectNodesTest, WithoutAServiceRunsFailAndDestructionGoesOnWithoutAStop) {
    auto* play = Make<Flow::Effect::PlayAudio>("play");
    auto* stop = Make<Flow::Effect::StopAudio>("stop");
    // Cleared after the nodes were made, so the failures below come from a lookup at run time and
    // not from creating the nodes.
    ServiceLocator::Clear();
    EXPECT_THROW(play->Run(source.Token()).GetResult(), ServiceNotFoundException);
    EXPECT_THROW(stop->Run(source.Token()).GetResult(), ServiceNotFoundException);
    engine::Ref<Flow::Effect::PlayAudio> played(play);
    engine::Object::Destroy(play->gameObject());
    // The stop at destruction must put up with a missing service, where a run reports one. An
    // exception here would come out of the engine's frame.
    EXPECT_NO_THROW(Step());
    EXPECT_FALSE(played.alive()) << "destroyed, its memory gone: read it only through the handle";
    EXPECT_TRUE(audio->calls.empty());
}

TEST_F(EffectNodesTest, VibrateGivesOnePulsePerRunAndABadStrengthFailsWithNone) {
    auto& haptics = engine.Get<engine::Haptics>();
    auto* vibrate = Make<Flow::Effect::Vibrate>("vibrate");
    vibrate->volume = Flow::Effect::Vibrate::Volume::Heavy;
    vibrate->Run(source.Token()).GetResult();
    vibrate->Run(source.Token()).GetResult();
    EXPECT_EQ(haptics.Count(engine::HapticStrength::Heavy), 2);
    // One past the last strength. The range is checked before the pulse, so the journal stays at
    // the two pulses given earlier.
    vibrate->volume = static_cast<Flow::Effect::Vibrate::Volume>(3);
    EXPECT_THROW(vibrate->Run(source.Token()).GetResult(), std::out_of_range);
    EXPECT_EQ(haptics.journal().size(), 2u);
}

TEST_F(EffectNodesTest, ParticlesStartInOrderUntilAnEmptyEntry) {
    auto* first = engine::GameObject::Create("first")->AddComponent<engine::ParticleSystem>();
    auto* child = engine::GameObject::Create("child", first->transform())
                      ->AddComponent<engine::ParticleSystem>();
    auto* last = engine::GameObject::Create("last")->AddComponent<engine::ParticleSystem>();
    auto* node = Make<Flow::Effect::PlayParticles>("particles");
    // The child system is not listed, but it starts along with its parent. The empty entry then
    // ends the run, so `last` never starts, while `first` is not stopped again.
    node->particles = {first, nullptr, last};
    EXPECT_THROW(node->Run(source.Token()).GetResult(), engine::MissingReferenceException);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(last->isPlaying());
}

// ---- variables ----

class VariableNodesTest : public NodeTest {
protected:
    std::shared_ptr<FloatVariable> speed = std::make_shared<FloatVariable>();
    std::shared_ptr<IntVariable> pumps = std::make_shared<IntVariable>();
};

TEST_F(VariableNodesTest, EveryChangeRaisesTheEventAndNothingClamps) {
    int changes = 0;
    pumps->OnChange().Add([&](int) { ++changes; });
    auto* add = Make<Flow::Soap::AddIntVariable>("add");
    add->intVariable = pumps;
    // `addValue` keeps its default for this run, and only the raising of the event is checked. The
    // set to 4 below makes the later sum independent of that default.
    add->Run(source.Token()).GetResult();
    EXPECT_EQ(changes, 1);
    auto* set = Make<Flow::Soap::SetIntVariableValue>("set");
    set->intVariable = pumps;
    set->value = 4;
    set->Run(source.Token()).GetResult();
    add->addValue = -6;
    add->Run(source.Token()).GetResult();
    // 4 - 6 gives -2: the value passes below zero without being held there.
    EXPECT_EQ(pumps->value, -2);

    auto* sub = Make<Flow::Soap::SubtractFloatValue>("sub");
    sub->floatVariable = speed;
    sub->subtractValue = 1.5f;
    sub->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(speed->value, -1.5f);

    auto* unset = Make<Flow::Soap::AddFloatValue>("unset");
    EXPECT_THROW(unset->Run(source.Token()).GetResult(), engine::MissingReferenceException);
}

TEST_F(VariableNodesTest, SetOnInitSetsAtInitialisationNotAtTheRun) {
    auto* onInit = Make<Soap::SetFloatVariableValue>("init");
    onInit->floatVariable = speed;
    onInit->value = 2;
    onInit->setOnInit = true;
    onInit->Init(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(speed->value, 2);
    // A marker that differs from the node's value 2. If the run set the variable again, the 5
    // would be lost.
    speed->value = 5;
    onInit->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(speed->value, 5);

    auto* onRun = Make<Soap::SetFloatVariableValue>("run");
    onRun->floatVariable = speed;
    onRun->value = 3;
    // The flag is left at its default here, so Init must not touch the variable and the 5 from
    // above survives until the run.
    onRun->Init(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(speed->value, 5);
    onRun->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(speed->value, 3);
}

// The comparison has to be strict at zero and lenient near one. A fixed tolerance would accept
// 1e-7 as zero, whereas exact equality would miss the sum of ten tenths, which comes to about
// 1.0000001 in float.
TEST_F(VariableNodesTest, EqualZeroHoldsOnlyAtZeroAndTenTenthsReachOne) {
    auto* wait = Make<Flow::Soap::WaitValueFloatVariable>("wait");
    wait->floatVariable = speed;
    struct Case {
        float value, expected;
        bool holds;
    } cases[] = {
        {0, 0, true},
        {1e-7f, 0, false},
        {1e-38f, 0, false},
        {1, 0, false},
    };
    for (const Case& c : cases) {
        speed->value = c.value;
        wait->expectedValue = c.expected;
        EXPECT_EQ(wait->Holds(), c.holds) << c.value;
    }
    auto* add = Make<Flow::Soap::AddFloatValue>("add");
    add->floatVariable = speed;
    add->addValue = 0.1f;
    speed->value = 0;
    wait->expectedValue = 1;
    engine::Task<> run = wait->Run(source.Token());
    // The step after each addition lets the wait poll every intermediate sum. After nine tenths,
    // about 0.9, it must still be waiting.
    for (int i = 0; i < 9; ++i) {
        add->Run(source.Token()).GetResult();
        Step();
    }
    EXPECT_FALSE(run.IsCompleted());
    add->Run(source.Token()).GetResult();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(VariableNodesTest, TheWaitEndsAtTheFirstPollAndABadComparisonFailsThere) {
    using Is = Flow::Soap::WaitValueFloatVariable::Is;
    auto* wait = Make<Flow::Soap::WaitValueFloatVariable>("wait");
    wait->floatVariable = speed;
    speed->value = 2;
    wait->expectedValue = 3;
    wait->is = Is::LessThan;
    engine::Task<> less = wait->Run(source.Token());
    // 2 < 3 holds already, yet the run does not complete inside Run: the condition is first looked
    // at in the next frame.
    EXPECT_FALSE(less.IsCompleted());
    Step();
    EXPECT_TRUE(less.IsSucceeded());

    wait->is = Is::GreaterThan;
    engine::Task<> greater = wait->Run(source.Token());
    // 2 > 3 does not hold, so this run stays open until the token is cancelled and the following
    // poll sees it.
    Step();
    EXPECT_FALSE(greater.IsCompleted());
    source.Cancel();
    Step();
    EXPECT_TRUE(greater.IsCompleted());

    // The fixture's source is already cancelled, and a run with its token could end before the
    // comparison is evaluated.
    engine::CancellationTokenSource fresh;
    wait->is = static_cast<Is>(3);
    engine::Task<> bad = wait->Run(fresh.Token());
    // The value outside the enum is not noticed by Run itself. The fault appears at the first
    // poll, when the comparison is evaluated.
    EXPECT_FALSE(bad.IsCompleted());
    Step();
    EXPECT_THROW(bad.GetResult(), std::out_of_range);
}

}  // namespace
}  // namespace test
