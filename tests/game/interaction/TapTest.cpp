/*
 * Checks a tap node's whole life: init, run, tap, end of run, cancellation and destruction. Init
 * switches the target's collider off; a run switches it on, clears the tapped flag and hooks a
 * handler to the touch system's tap event. A tap that hits the target sets the flag and plays the
 * sound, and the run sees the flag at its next poll, then switches the collider off again and
 * unhooks. The last test builds the same node from level data instead of code.
 */
#include "GestureFixture.h"
#include "engine/assets/PrefabReader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/data/Json.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/interaction/Tap.h"

namespace test {
namespace {

using Flow::Interaction::Tap;
using Journal = std::vector<std::string>;

class TapTest : public GestureTest {
public:
    // The mask has one bit for each layer, hence the shift. The two listeners write into the
    // journal, so tests can check both which run events fired and in what order.
    TapTest() {
        target = Box("Button", {0, 0, 0});
        tap = engine::GameObject::Create("Tap")->AddComponent<Tap>();
        tap->target = target;
        tap->layerMask = 1 << kTapLayer;
        tap->audioName = "Bonus";
        tap->onStartRun.AddListener([this] { journal.push_back("onStartRun"); });
        tap->onEndRun.AddListener([this] { journal.push_back("onEndRun"); });
    }

    engine::Task<> InitAndRun() {
        tap->Init(source.Token()).GetResult();
        return tap->Run(source.Token());
    }
    // The tap event is shared by all nodes, so this counts every handler on it. It tells whether a
    // run has hooked or unhooked itself, and whether it did so twice.
    int TapHandlers() { return engine::Touch::OnFingerTap().count(); }

    engine::BoxCollider2D* target = nullptr;
    Tap* tap = nullptr;
    Journal journal;
};

// The sound comes with the tap itself, but the run ends one frame later, when the flag is polled.
// Only then does onEndRun fire, the collider go off and the handler leave.
TEST_F(TapTest, TapOnTheTargetEndsTheRunAtTheNextPollWithTheSound) {
    tap->Init(source.Token()).GetResult();
    EXPECT_FALSE(target->enabled()) << "switched off at init";
    engine::Task<> run = tap->Run(source.Token());
    EXPECT_TRUE(target->enabled());
    EXPECT_EQ(TapHandlers(), 1);
    Step(3);
    EXPECT_FALSE(run.IsCompleted());

    // With a size of 5 the box reaches 2.5 from its centre, which puts the tap exactly on its
    // lower right corner.
    target->size = {5, 5};
    driver().Tap(Screen(2.5f, -2.5f));  // on the corner: edges count as inside
    Step(2);                            // down, then up: the tap
    EXPECT_TRUE(tap->IsTapped());
    EXPECT_EQ(sounds->played, Journal{"Bonus"});
    EXPECT_FALSE(run.IsCompleted()) << "the flag is seen at the next poll";
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(tap->IsCompletedRun());
    EXPECT_EQ(journal, (Journal{"onStartRun", "onEndRun"}));
    EXPECT_FALSE(target->enabled());
    EXPECT_EQ(TapHandlers(), 0);
}

TEST_F(TapTest, OnlyTheFirstFingerThatDidNotStartOverTheInterfaceCounts) {
    engine::Task<> run = InitAndRun();
    // A second finger taps the target while the first rests elsewhere.
    driver().NewFinger().Down(Screen(-3, -3)).Hold(4).Up();
    // Puts the first finger down before the second one exists, so that the tap on the target
    // belongs to the second.
    Step();
    driver().NewFinger().Down(Screen(0, 0)).Up();
    driver().Run(kFrame);
    Step();
    EXPECT_FALSE(tap->IsTapped());

    // A press that starts on the interface and slides onto the target is not a tap on it.
    target->transform()->SetPosition({0, 3.8f, 0});
    // Raised so that the slide from y 4.2 to y 3.8 still counts as a tap for the touch system.
    // Both points lie on the target, so the start over the interface is the one reason left to
    // refuse it.
    engine::Touch::Current().settings.tapDistance = 100;
    driver().NewFinger().Down(Screen(0, 4.2f)).MoveTo(Screen(0, 3.8f)).Up();
    driver().Run(kFrame);
    Step();
    EXPECT_FALSE(tap->IsTapped());
    EXPECT_TRUE(sounds->played.empty());

    TapAt(0, 3.8f);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

// No run is started, so the collider is still off from init. The handler is added by hand to show
// that even a tap that is heard finds no target.
TEST_F(TapTest, TargetIsOffOutsideTheRun) {
    tap->Init(source.Token()).GetResult();
    engine::Touch::OnFingerTap().Add(tap, &Tap::OnFingerTapHandler);  // heard, but nothing to pick
    TapAt(0, 0);
    EXPECT_FALSE(tap->IsTapped());
    EXPECT_TRUE(sounds->played.empty());
}

// Run clears the flag when it starts, so a force only works while a run is waiting. It then ends
// the run like a tap, with both events, but the sound belongs to the tap handler and stays silent.
TEST_F(TapTest, ForcedFlagIsClearedByTheStartAndEndsARunQuietly) {
    tap->Init(source.Token()).GetResult();
    tap->SetTapped(true);
    engine::Task<> run = tap->Run(source.Token());
    EXPECT_FALSE(tap->IsTapped()) << "a force before the run is lost";
    Step(3);
    EXPECT_FALSE(run.IsCompleted());

    tap->SetTapped(true);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(journal, (Journal{"onStartRun", "onEndRun"}));
    EXPECT_TRUE(sounds->played.empty()) << "only a tap plays the sound";

    // A second run starts afresh.
    run = tap->Run(source.Token());
    Step(3);
    EXPECT_FALSE(run.IsCompleted());
    TapAt(0, 0);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(TapHandlers(), 0);
}

// Cancelling ends the task without an error, yet skips what a completed run does: onEndRun does
// not fire, the run is not marked completed, the collider stays on and the handler stays hooked.
TEST_F(TapTest, CancelledRunEndsQuietlyAndStaysHookedUntilDestroyed) {
    engine::Task<> run = InitAndRun();
    Step();
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded()) << "a cancelled run reports nothing to its caller";
    EXPECT_FALSE(tap->IsCompletedRun());
    EXPECT_EQ(journal, Journal{"onStartRun"});
    EXPECT_TRUE(target->enabled());

    // Still hooked: a force survives a tap that picks nothing, and a tap on the target sounds.
    tap->SetTapped(true);
    // Outside the unit box at the origin, so the handler runs but picks nothing.
    TapAt(3, 3);
    EXPECT_TRUE(tap->IsTapped()) << "a missed pick leaves the flag as it was";
    tap->SetTapped(false);
    TapAt(0, 0);
    EXPECT_TRUE(tap->IsTapped());
    EXPECT_EQ(sounds->played, Journal{"Bonus"});

    // A new run under a fresh token hooks the handler once, not twice.
    engine::CancellationTokenSource again;
    // The cancelled run's handler is still on the event here. If Run simply added another, one tap
    // would play the sound twice; the journal grows by one instead.
    run = tap->Run(again.Token());
    EXPECT_EQ(TapHandlers(), 1);
    TapAt(0, 0);
    EXPECT_EQ(sounds->played, (Journal{"Bonus", "Bonus"}));
    again.Cancel();

    // The handler has to go with the node, or a later tap would call into a destroyed object. One
    // frame passes before the count is read.
    engine::Object::Destroy(tap->gameObject());
    Step();
    EXPECT_EQ(TapHandlers(), 0);
    TapAt(0, 0);
    EXPECT_EQ(sounds->played.size(), 2u);
}

// Layer and mask both start out wrong, so the test shows that each is written. The mask ends up
// with that single bit and no other.
TEST_F(TapTest, SetLayerPutsTheTargetOnTheTapLayerAlone) {
    target->gameObject()->SetLayer(kOtherLayer);
    tap->layerMask = 0;
    tap->SetLayer();
    EXPECT_EQ(target->gameObject()->layer(), kTapLayer);
    EXPECT_EQ(static_cast<int>(tap->layerMask), 1 << kTapLayer);
}

// Both type sets are registered before the JSON is read, as the level uses a component from each.
// References go by id: target 4 is the lamp's collider component, not the lamp object 5, while the
// event's target 3 is an object. The mask 64 is 1 << 6, matching the lamp's layer 6.
TEST_F(TapTest, TapNodeReadFromALevelFileIsSolvedByATap) {
    engine::TypeRegistry types;
    engine::RegisterPhysics2DTypes(types);
    RegisterInteractionTypes(types);
    engine::ReadContext ctx("Level_Tap.json", nullptr);
    auto prefab = engine::PrefabReader::ReadPrefab(engine::ParseJson(R"({"objects": [
      {"id": 1, "name": "level", "components": [{"type": "Flow.Interaction.Tap", "id": 2,
         "fields": {"target": 4, "layerMask": 64, "audioName": "CollectPoints",
                    "onEndRun": [{"target": 3, "method": "SetActive", "argument": true}]}}]},
      {"id": 3, "name": "solved", "parent": 1, "active": false},
      {"id": 5, "name": "lamp", "parent": 1, "layer": 6, "transform": {"position": [2, 1, 0]},
       "components": [{"type": "BoxCollider2D", "id": 4}]}
    ]})"),
                                                   ctx, types);
    // The test works on the instance, not the prefab, so the node and the "solved" object are
    // looked up under it.
    engine::GameObject* level = engine::GameObject::Instantiate(prefab.get());
    auto* node = level->GetComponent<Tap>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(static_cast<int>(node->layerMask), 1 << kTapLayer);
    node->Init(source.Token()).GetResult();
    engine::Task<> run = node->Run(source.Token());
    TapAt(2, 1);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(sounds->played, Journal{"CollectPoints"});
    // This object starts inactive in the level data, so being active proves that the onEndRun call
    // was read and made.
    EXPECT_TRUE(level->transform()->Find("solved")->gameObject()->activeSelf());
}

}  // namespace
}  // namespace test
