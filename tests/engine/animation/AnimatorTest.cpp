/*
 * Steps an Animator by hand and checks what comes out of it: events called on a component of the
 * same object, state info, state-enter callbacks, log entries, and keyed transform and sprite
 * values. The fixture's tests build a controller in memory, fill its layers and parameters, hand
 * it to the animator and then step the engine; the last kind of test loads the same pieces from a
 * prefab. Steps of 0.25 and 0.5 are exact in binary, so a step can end exactly on a key and the
 * expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture2D.h"

using namespace engine;

namespace {

// Takes the animation events addressed to its bindable method.
class EventReceiver : public Behaviour {
public:
    // Kept in order of arrival, so a test can check the sequence as well as the number of calls.
    std::vector<std::string> got;
    void Mark(const std::string& what) { got.push_back(what); }
    // The event's text ends up in the exception message, which lets a test find it again in the
    // log.
    void Fail(const std::string& what) { throw std::runtime_error("no " + what); }
    KW_REFLECT(EventReceiver, Behaviour, Mark, Fail)
};

// Notes the path and frame of each entry it hears. Clone copies the recorder, so a copy taken
// while the lists are empty starts empty and then fills on its own.
class EnterRecorder : public StateMachineBehaviour {
public:
    std::vector<std::string> entered;
    std::vector<int> frames;
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        entered.push_back(info.fullPath);
        frames.push_back(Time::frameCount());
    }
    std::shared_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_shared<EnterRecorder>(*this);
    }
};

// Members are initialised in the order they stand here: the engine exists before the object, and
// the object before its two components. Keep that order when adding fields.
struct AnimatorFixture : ::testing::Test {
    Engine engine;
    GameObject* go = GameObject::Create("door");
    EventReceiver* receiver = go->AddComponent<EventReceiver>();
    Animator* animator = go->AddComponent<Animator>();
    std::shared_ptr<AnimatorController> controller = AnimatorController::Create("door");

    AnimatorFixture() { TypeRegistry::Instance().Register<EventReceiver>(); }

    // Builds a one-second clip with a mark at its start, middle and end; each mark is its own time
    // as text.
    static std::shared_ptr<AnimationClip> ClipWithMarks(const std::string& name, bool loop) {
        auto clip = AnimationClip::Create(name, 1.0f, loop);
        // Added out of time order, so hearing 0.0, 0.5, 1.0 shows that events play by time and not
        // by insertion. to_string writes 0.500000, of which the first three characters make the
        // mark 0.5.
        for (float t : {1.0f, 0.0f, 0.5f})
            clip->AddEvent({t, "Mark", std::to_string(t).substr(0, 3), 0, 0});
        return clip;
    }
    int Count(const std::string& mark) const {
        return static_cast<int>(std::count(receiver->got.begin(), receiver->got.end(), mark));
    }
};

}  // namespace

TEST_F(AnimatorFixture, EventsAtTheStartAndTheEndOfAClipFireOncePerPass) {
    controller->layers.push_back(
        {"Base",
         {{"Once", ClipWithMarks("once", false), {}}, {"Loop", ClipWithMarks("loop", true), {}}},
         "Once",
         {}});
    animator->SetController(controller);

    engine.Step(0.25f);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"0.0"})
        << "the key at 0 fires on the first step";
    // Three more steps bring the clip to 1.0, where its last key and its end fall together; the
    // key must still fire.
    engine.StepFrames(3, 0.25f);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"0.0", "0.5", "1.0"}));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    engine.StepFrames(4, 0.25f);
    EXPECT_EQ(receiver->got.size(), 3u) << "a clip that does not loop holds at its end";

    // Emptied so that the counts below cover the looping state alone.
    receiver->got.clear();
    animator->Play("Loop");
    engine.StepFrames(10, 0.25f);  // 2.5 passes
    // From 0 to 2.5 the start key is met at 0, 1 and 2, the middle key at 0.5, 1.5 and 2.5, and
    // the end key at 1 and 2. The last step ends exactly on 2.5, and that key counts.
    EXPECT_EQ(Count("0.0"), 3);
    EXPECT_EQ(Count("0.5"), 3);
    EXPECT_EQ(Count("1.0"), 2);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // For a looping state the whole passes stay in the number; it is not wrapped to the range 0 to
    // 1.
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.5f);
    EXPECT_TRUE(info.IsName("Loop"));
    EXPECT_TRUE(info.IsName("Base.Loop"));
    EXPECT_FALSE(info.IsName("Once"));
}

TEST_F(AnimatorFixture, AnEventWithoutAReceiverIsLogged) {
    auto clip = AnimationClip::Create("c", 1.0f);
    clip->AddEvent({0.5f, "Nobody", "", 0, 0});
    controller->layers.push_back({"Base", {{"S", clip, {}}}, "", {}});
    animator->SetController(controller);
    LogCapture log;
    engine.StepFrames(3, 0.25f);
    // The steps end at 0.75, so the key at 0.5 is passed once and gives one warning, which quotes
    // the method's name.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Nobody'"), 1);
}

TEST_F(AnimatorFixture, AFailingReceiverIsLoggedAndTheFrameGoesOn) {
    auto clip = AnimationClip::Create("c", 1.0f);
    // The throw comes in the step that ends at 0.25 and the mark in the next one, at 0.5, so the
    // mark arrives only if the exception was caught and the state kept advancing.
    clip->AddEvent({0.25f, "Fail", "door", 0, 0});
    clip->AddEvent({0.5f, "Mark", "after", 0, 0});
    controller->layers.push_back({"Base", {{"S", clip, {}}}, "", {}});
    animator->SetController(controller);
    LogCapture log;
    engine.StepFrames(3, 0.25f);
    // Both the method's name and the exception's own text have to reach the log.
    EXPECT_EQ(log.Count(LogLevel::Error, "Animation event 'Fail'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no door"), 1);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"after"});
}

TEST_F(AnimatorFixture, SpeedAndUpdateModeSetHowFastStatesAdvance) {
    controller->layers.push_back({"Base", {{"S", AnimationClip::Create("c", 4.0f), {}}}, "", {}});
    animator->SetController(controller);
    animator->speed = 2;
    Time::SetTimeScale(0);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0)
        << "scaled time stands still";
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    engine.Step(0.5f);
    // 0.5 s at speed 2 is 1 s of a 4 s clip, hence 0.25. The step made at time scale 0 added
    // nothing.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    // The third argument is a normalized time, so this starts halfway through the clip, and the
    // state info shows it without a step.
    animator->Play("S", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f)
        << "current at once";
    // A disabled animator keeps its state and time; the step passes it by.
    animator->SetEnabled(false);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorFixture, EnterBehavioursHearOfEveryEntryAtTheAnimationStageOnTheirOwnCopies) {
    // Both states share this one recorder, so separate records can only come from the clones.
    auto recorder = std::make_shared<EnterRecorder>();
    // Idle leaves for Open on the trigger. The way back has no condition, only an exit time of
    // 1.0, which is the normalized end of Open's 0.5 s clip.
    controller->layers.push_back({"Base",
                                  {{"Idle", AnimationClip::Create("idle", 1.0f, true), {recorder}},
                                   {"Open", AnimationClip::Create("open", 0.5f), {recorder}}},
                                  "Idle",
                                  {{"Idle", "Open", {{AnimatorConditionMode::If, "open"}}},
                                   {"Open", "Idle", {}, true, 1.0f}}});
    controller->parameters.push_back({"open", AnimatorParameterType::Trigger});
    animator->SetController(controller);
    // The copies come in the order of the layer's states: Idle first, then Open.
    std::vector<EnterRecorder*> mine = animator->GetBehaviours<EnterRecorder>();
    ASSERT_EQ(mine.size(), 2u) << "one copy per state";
    EnterRecorder* idle = mine[0];
    EnterRecorder* open = mine[1];
    EXPECT_NE(idle, recorder.get());

    engine.Step(0.1f);
    EXPECT_EQ(idle->entered, std::vector<std::string>{"Base.Idle"}) << "the default state";

    // Play only makes the entry; the callback waits for the next step, and two entries before that
    // step give one call.
    animator->Play("Idle");
    animator->Play("Idle");
    EXPECT_EQ(idle->entered.size(), 1u) << "not inside Play";
    engine.Step(0.1f);
    EXPECT_EQ(idle->entered.size(), 2u) << "entries made in one frame are heard once";

    animator->SetTrigger("open");
    engine.Step(0.1f);
    EXPECT_EQ(open->entered, std::vector<std::string>{"Base.Open"});
    // The callback ran within the step just made, since it saw the same frame number as this line
    // does.
    EXPECT_EQ(open->frames, std::vector<int>{Time::frameCount()});
    engine.Step(0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName, "Open")
        << "the trigger was used up";
    // With the step above, five steps of 0.1 have passed since the one that entered Open, which
    // covers its 0.5 s clip.
    engine.StepFrames(4, 0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName, "Idle")
        << "left at its exit time";
    // The three entries are the default state, the pair of Play calls, and the return from Open.
    EXPECT_EQ(idle->entered.size(), 3u);
    EXPECT_TRUE(recorder->entered.empty());
}

TEST_F(AnimatorFixture, NamesTheControllerLacksWarnAndChangeNothing) {
    controller->layers.push_back({"Base", {{"S", AnimationClip::Create("c", 1.0f), {}}}, "", {}});
    // The float parameter gives its default in the third field, the int parameter in the fourth,
    // so count starts at 3.
    controller->parameters = {{"speed", AnimatorParameterType::Float, 1.5f},
                              {"count", AnimatorParameterType::Int, 0, 3}};
    animator->SetController(controller);
    LogCapture log;
    animator->Play("Missing");
    animator->SetFloat("count", 2);
    animator->SetBool("nothing", true);
    // One warning each for the unknown state, the float set on an int parameter, and the unknown
    // parameter.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName, "S");
    EXPECT_EQ(animator->GetInteger("count"), 3);
    animator->SetFloat("speed", animator->GetFloat("speed") + 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);
    // A layer index out of range throws, unlike an unknown name, which only warns. The single
    // layer here has index 0.
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(1), std::out_of_range);
}

TEST(AnimatorFileTest, AControllerAndItsClipsAreReadFromFiles) {
    Engine engine;
    RegisterAnimationTypes();
    // The component types are registered before the prefab is loaded, and the asset root is set
    // before the load, as the prefab's name is given relative to it.
    TypeRegistry::Instance().Register<EventReceiver>();
    engine.Get<AssetDatabase>().SetRoot("tests/engine/animation/data");
    auto prefab = engine.Get<AssetDatabase>().LoadPrefab("DoorObject.json");
    GameObject* door = GameObject::Instantiate(prefab.get());
    auto* animator = door->GetComponent<Animator>();
    auto* receiver = door->GetComponent<EventReceiver>();
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    // The default state can be read right after Instantiate, before any step.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPath, "Base.Closed");

    animator->SetTrigger("knock");
    // The prefab's animator runs in unscaled time, so the steps below still move it.
    Time::SetTimeScale(0);
    engine.Step(0.5f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName, "Opening");
    engine.StepFrames(2, 0.5f);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"open", "shut"}))
        << "events sorted when read";
}

TEST_F(AnimatorFixture, AClipKeysItsObjectsPlaceLinearlyAndItsSpriteStepwise) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    auto open = Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f});
    auto shut = Sprite::Create(texture, Rect(0, 0, 2, 2), {0.5f, 0.5f});
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto clip = AnimationClip::Create("Swing", 1);
    // Turn and Alpha hold their single value in the first component; Sprite keys use the pointer
    // and leave the vector empty.
    clip->keys = {{ClipProperty::LocalPosition, 0, {0, 0, 0}, nullptr},
                  {ClipProperty::LocalPosition, 1, {2, 4, 0}, nullptr},
                  {ClipProperty::Turn, 0, {0, 0, 0}, nullptr},
                  {ClipProperty::Turn, 1, {80, 0, 0}, nullptr},
                  {ClipProperty::Scale, 0.5f, {2, 2, 1}, nullptr},
                  {ClipProperty::Sprite, 0, {}, open},
                  {ClipProperty::Sprite, 0.5f, {}, shut},
                  {ClipProperty::Alpha, 0, {1, 0, 0}, nullptr},
                  {ClipProperty::Alpha, 1, {0, 0, 0}, nullptr}};
    controller->layers.push_back({"Base", {{"Swing", clip, {}}}, "", {}});
    // The controller is assigned to the field here, without SetController, and the next step has
    // to pick it up.
    animator->controller = controller;
    engine.Step(0.25f);
    Transform* t = go->transform();
    // At 0.25 of the way the position is (2, 4) × 0.25 = (0.5, 1), the turn 80 × 0.25 = 20 degrees
    // about z, and alpha 1 − 0.25 = 0.75.
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(t->localPosition().y, 1, 1e-5f);
    EXPECT_NEAR(t->localEulerAngles().z, 20, 1e-3f);
    EXPECT_NEAR(t->localScale().x, 2, 1e-5f) << "held before its only key";
    EXPECT_EQ(renderer->sprite, open);
    EXPECT_NEAR(renderer->color.a, 0.75f, 1e-5f);
    engine.Step(0.25f);
    EXPECT_EQ(renderer->sprite, shut) << "a sprite changes at its key";
    // This goes to 1.5, past the clip's end at 1, so the values of the last keys must stay.
    engine.Step(1);
    EXPECT_NEAR(t->localPosition().y, 4, 1e-5f) << "held at the end";
    EXPECT_NEAR(renderer->color.a, 0, 1e-5f);
}
