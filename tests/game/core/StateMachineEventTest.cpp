/*
 * Checks a state behaviour that calls its listeners some time after an animator enters a state.
 * The fixture builds an owl with two states and a moon that notes the frame of each answer, then
 * steps the engine in quarter seconds, so delays turn into exact frame numbers. The animator works
 * on its own copy of the behaviour, and listeners are therefore added to that copy. The last test
 * builds the same arrangement from JSON files, where the wiring has to end at the objects of the
 * instantiated level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/boot/GameTypes.h"
#include "game/core/AnimatorEditorExtension.h"
#include "game/core/StateMachineEvent.h"
#include "support/TempFolder.h"

namespace {

// Counts the answers it gets; its frame numbers show when they came.
class Moon : public engine::Behaviour {
public:
    std::vector<int> shownAt;
    void Show() { shownAt.push_back(engine::Time::frameCount()); }
    // Show is listed here because listeners name it as text, both in AddPersistentListener and in
    // the level file.
    KW_REFLECT(Moon, engine::Behaviour, Show)
};

// An owl whose "Fly" state answers after `delay`; entering "Fly" again restarts it.
class StateMachineEventTest : public ::testing::Test {
protected:
    // The members below are initialized before this body runs, so the engine, the owl and its
    // animator exist by now. "Sleep" is the default state and has neither clip nor behaviour, so
    // nothing is answered until a test plays "Fly".
    StateMachineEventTest() {
        RegisterGameTypes();
        engine::TypeRegistry::Instance().Register<Moon>();
        auto flyEvent = std::make_shared<StateMachineEvent>();
        flyEvent->animationName = "Fly";
        flyEvent->delay = 0.5f;
        event = flyEvent;
        controller->layers.push_back(
            {"Base",
             {{"Sleep", nullptr, {}}, {"Fly", engine::AnimationClip::Create("Fly", 2), {event}}},
             "Sleep",
             {}});
        animator->controller = controller;
    }
    // The animator's own copy of the behaviour, answering the moon.
    StateMachineEvent& Copy() {
        // A listener has to be added here and not on `event`, which is the shared original held by
        // the controller.
        StateMachineEvent* copy = animator->GetBehaviour<StateMachineEvent>();
        return *copy;
    }
    // Frames of 0.25 s make the delay of 0.5 s exactly two updates.
    void Step(int frames = 1) { engine.StepFrames(frames, 0.25f); }

    // Comes first among the members because the initializers below create objects in it.
    engine::Engine engine;
    engine::GameObject* owl = engine::GameObject::Create("owl");
    engine::Animator* animator = owl->AddComponent<engine::Animator>();
    Moon* moon = engine::GameObject::Create("moon")->AddComponent<Moon>();
    std::shared_ptr<engine::AnimatorController> controller =
        engine::AnimatorController::Create("owl");
    std::shared_ptr<StateMachineEvent> event;
};

TEST_F(StateMachineEventTest, TheAnswerComesTheDelayAfterEachEntryInScaledTime) {
    Copy().onStateEntered.AddPersistentListener(moon, "Show");
    animator->Play("Fly");
    Step();  // frame 1: entered at the animation stage
    // The state is entered after the updates of frame 1, so the delay starts to count in frame 2,
    // at 0.25 s, and is full in frame 3.
    Step(1);
    EXPECT_TRUE(moon->shownAt.empty());
    Step();
    EXPECT_EQ(moon->shownAt, (std::vector<int>{3})) << "0.5 s counted from the next update";

    animator->Play("Fly");
    Step();
    animator->Play("Fly");  // entered again within the delay
    // With a time scale of 0 the frames go on but game time stands still, so eight frames do not
    // use up the delay.
    engine::Time::SetTimeScale(0);
    Step(8);
    EXPECT_EQ(moon->shownAt.size(), 1u) << "no game time, no answer";
    engine::Time::SetTimeScale(1);
    Step(4);
    // Entering the state again does not cancel the answer still pending from the entry before.
    // Four frames at normal scale are one second, enough for both.
    EXPECT_EQ(moon->shownAt.size(), 3u) << "two entries, two answers";

    animator->Play("Sleep");
    Step(4);
    EXPECT_EQ(moon->shownAt.size(), 3u) << "another state is not answered";
}

TEST_F(StateMachineEventTest, ADelayOfZeroAnswersAtALaterUpdateNeverInsideTheCallback) {
    // Set on the shared original before Copy() is first called, so the animator's copy has the
    // zero delay too.
    event->delay = 0;
    Copy().onStateEntered.AddPersistentListener(moon, "Show");
    animator->Play("Fly");
    Step();
    EXPECT_TRUE(moon->shownAt.empty()) << "not within the animator's callback";
    Step();
    // Even with no delay the answer waits for the update of the next frame, so a listener never
    // runs while the animator is in the middle of changing state.
    EXPECT_EQ(moon->shownAt, (std::vector<int>{2}));
}

TEST_F(StateMachineEventTest, AnAnimatorDestroyedDuringTheDelayGetsNoAnswer) {
    Copy().onStateEntered.AddPersistentListener(moon, "Show");
    animator->Play("Fly");
    Step();
    // The moon stays alive, so the silence comes from the owl's end alone. Six frames are 1.5 s,
    // well past the delay.
    engine::Object::Destroy(owl);
    Step(6);
    EXPECT_TRUE(moon->shownAt.empty());
}

TEST_F(StateMachineEventTest, TheClipLookupsAnswerNothingForNoAnimatorOrAClipItLacks) {
    EXPECT_FLOAT_EQ(event->GetAnimationDuration(), 0) << "no animator";
    EXPECT_TRUE(AnimatorEditorExtension::GetAnimationClipNames(nullptr).empty());
    event->animator = animator;
    EXPECT_FLOAT_EQ(event->GetAnimationDuration(), 2);
    // "Sleep" has no clip and so adds no name to the list.
    EXPECT_EQ(event->AnimationNames(), (std::vector<std::string>{"Fly"}));
    event->animationName = "Hoot";
    // An unknown clip has the length 0, the same answer as for no animator, so the lookup can be
    // made while the fields are still half filled in.
    EXPECT_FLOAT_EQ(event->GetAnimationDuration(), 0) << "a clip the controller lacks";
    EXPECT_EQ(AnimatorEditorExtension::GetAnimationClip(animator, "Hoot"), nullptr);
    EXPECT_TRUE(
        AnimatorEditorExtension::GetParameterNames(animator, engine::AnimatorParameterType::Bool)
            .empty());
}

TEST(StateMachineEventFileTest, AFileWiresTheControllersBehaviourToItsOwnObjects) {
    engine::Engine engine;
    RegisterGameTypes();
    engine::TypeRegistry::Instance().Register<Moon>();
    engine::testing_support::TempFolder folder;
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    };
    write("Fly.json", R"({"type": "AnimationClip", "fields": {"length": 1}})");
    // The file sets no animator. The copy must then take the one it is made for, which is checked
    // below.
    write("OnFly.json",
          R"({"type": "StateMachineEvent", "fields": {"animationName": "Fly", "delay": 0.25}})");
    write("Owl.json", R"({"type": "AnimatorController", "fields": {"layers": [
        {"name": "Base", "defaultState": "Fly",
         "states": [{"name": "Fly", "clip": "Fly.json", "behaviours": ["OnFly.json"]}]}]}})");
    // The wiring points at component 11, which belongs to an object further down in the file, so
    // targets can be resolved only once all objects exist. The entry for "Sleep" names a state
    // that Owl.json does not have; it is there for the warning and must not disturb the entry for
    // "Fly".
    write("Level.json", R"({"objects": [
        {"id": 1, "name": "Level"},
        {"id": 2, "name": "Owl", "parent": 1, "components": [
          {"id": 10, "type": "Animator", "fields": {"controller": "Owl.json", "behaviourWiring": [
            {"state": "Fly", "onStateEntered": [{"target": 11, "method": "Show"}]},
            {"state": "Sleep"}]}}]},
        {"id": 3, "name": "Moon", "parent": 1, "components": [{"id": 11, "type": "Moon"}]}]})");
    // The file names inside the JSON are relative, so the root has to be set before the prefab is
    // loaded.
    engine.Get<engine::AssetDatabase>().SetRoot(folder.path().string());
    auto prefab = engine.Get<engine::AssetDatabase>().LoadPrefab("Level.json");

    // Starts before the level is created, so that warnings from wiring it are captured.
    engine::LogCapture log;
    engine::GameObject* level = engine::GameObject::Instantiate(prefab.get());
    auto* animator =
        level->transform()->Find("Owl")->gameObject()->GetComponent<engine::Animator>();
    auto* moon = level->transform()->Find("Moon")->gameObject()->GetComponent<Moon>();
    StateMachineEvent* copy = animator->GetBehaviour<StateMachineEvent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->animator.get_or_null(), animator) << "unset: the animator it is copied for";
    // "Fly" is the default state and is entered without a Play call. Its delay of 0.25 s is one
    // update, so three frames are enough for the answer and would also show a repeated one.
    engine.StepFrames(3, 0.25f);
    EXPECT_EQ(moon->shownAt.size(), 1u) << "the copy's listener is this level's moon";
    EXPECT_TRUE(log.Contains("state 'Sleep'")) << "a state the controller lacks is warned of";
}

}  // namespace
