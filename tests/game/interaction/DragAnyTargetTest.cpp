/*
 * Exercises a drag whose item may be dropped on one of several listed targets, each with a runner
 * that then has work to do. The fixture builds the scene and records events in a journal, while
 * simulated fingers move the item and stepped frames let the pending run poll. A drop settles its
 * events, hint line and colliders at once, whereas the target's own work starts on a later frame,
 * so checks come both before and after a step. Init has to finish before Run is started, and two
 * cases cancel the source that both share midway.
 */
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/core/Hint.h"
#include "game/interaction/DragAnyTargetAndRun.h"
#include "game/mechanics/TargetRunner.h"

namespace test {
namespace {

using Flow::Interaction::DragAnyTargetAndRun;
using Journal = std::vector<std::string>;

// Keeps the indices it is asked to remove in call order, so a repeated or missing removal shows up
// as well as a wrong one.
class RecordingHint : public Hint {
public:
    std::vector<int> removed;
    void GetNextHint() override {}
    void GetAnswer() override {}
    void RemoveHint(int index) override { removed.push_back(index); }
};

// Ends its run when told, or waits for the token.
class GateNode : public Node {
public:
    bool open = false;
    int runs = 0;

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override {
        // Counted before the wait, so runs reads 1 while the gate is still shut and a started node
        // can be told from one not yet reached.
        ++runs;
        co_await engine::WaitUntil([this] { return open; }, engine::PollStage::Update, token);
    }
};

// A key at (0, -3) to drag onto two doors at (-3, 2) and (3, 2); a wall at (0, 2) on the target
// layer without a runner.
class DragTest : public GestureTest {
public:
    static constexpr int kDraggable = 8;

    DragTest() {
        engine::LayerMask::SetLayerName(kDraggable, "Draggable");
        key = Box("Key", {0, -3, 0}, kDraggable);
        graphic = key->gameObject()->AddComponent<engine::SpriteRenderer>();
        wall = Box("Wall", {0, 2, 0});
        doors = {Door("LeftDoor", -3), Door("RightDoor", 3)};
        hint = engine::GameObject::Create("Hint")->AddComponent<RecordingHint>();
        drag = engine::GameObject::Create("Drag")->AddComponent<DragAnyTargetAndRun>();
        drag->draggable = key;
        drag->graphic = graphic;
        drag->targets = {doors[0].runner, doors[1].runner};
        drag->hint = hint;
        // Added to a target's place in the list to get the hint line: the right door has place 1,
        // so its line is 1 + 1 = 2.
        drag->hintOffset = 1;
        drag->draggableLayer = 1 << kDraggable;
        drag->targetLayer = 1 << kTapLayer;
        drag->audioName = "Pick";
        drag->onStartDrag.AddListener([this] { journal.push_back("onStartDrag"); });
        drag->onEndDrag.AddListener([this] { journal.push_back("onEndDrag"); });
        drag->onDragSuccess.AddListener([this] { journal.push_back("onDragSuccess"); });
        drag->onEndRun.AddListener([this] { journal.push_back("onEndRun"); });
    }

    struct DoorParts {
        engine::BoxCollider2D* col;
        TargetRunner* runner;
        GateNode* gate;
    };
    DoorParts Door(const std::string& name, float x) {
        auto* col = Box(name, {x, 2, 0});
        auto* runner = col->gameObject()->AddComponent<TargetRunner>();
        auto* gate = engine::GameObject::Create(name + "Gate")->AddComponent<GateNode>();
        // Open from the start, so a chosen door finishes without help; a case that needs to look
        // at the time in between shuts it before the run.
        gate->open = true;
        runner->col = col;
        runner->runnerNode = gate;
        return {col, runner, gate};
    }

    engine::Task<> InitAndRun() {
        // GetResult rethrows a failed Init here, so the run does not start on a half-prepared
        // node. The call takes for granted that Init finishes without a frame being stepped.
        drag->Init(source.Token()).GetResult();
        return drag->Run(source.Token());
    }
    // The first finger from one world point to another, played to its end.
    void DragFromTo(engine::Vector2 from, engine::Vector2 to, int frames = 4) {
        driver().NewFinger().Down(Screen(from.x, from.y)).MoveTo(Screen(to.x, to.y), frames).Up();
        driver().Run(kFrame);
    }
    engine::Vector3 KeyAt() const { return key->transform()->position(); }
    int Handlers(engine::FingerEvent& e) { return e.count(); }

    engine::BoxCollider2D* key = nullptr;
    engine::SpriteRenderer* graphic = nullptr;
    engine::BoxCollider2D* wall = nullptr;
    std::vector<DoorParts> doors;
    RecordingHint* hint = nullptr;
    DragAnyTargetAndRun* drag = nullptr;
    Journal journal;
};

int Interactable() {
    return engine::SortingLayers::NameToID("Interactable");
}

TEST_F(DragTest, DropOnAListedTargetRunsItAndCompletes) {
    doors[1].gate->open = false;
    engine::Task<> run = InitAndRun();
    EXPECT_TRUE(key->enabled());
    DragFromTo({0, -3}, {3, 2});
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndDrag", "onDragSuccess"}));
    EXPECT_EQ(sounds->played, Journal{"Pick"});
    EXPECT_TRUE(drag->IsDragged());
    EXPECT_FLOAT_EQ(3, KeyAt().x) << "stays where it was dropped";
    EXPECT_EQ(graphic->sortingLayerID, Interactable());
    EXPECT_FALSE(doors[1].col->enabled());
    EXPECT_TRUE(doors[0].col->enabled());
    EXPECT_EQ(hint->removed, std::vector<int>{2});
    Step();
    EXPECT_EQ(doors[1].gate->runs, 1) << "run once the wait sees the flag";
    EXPECT_EQ(doors[0].gate->runs, 0);
    EXPECT_FALSE(run.IsCompleted());

    doors[1].gate->open = true;
    Step(2);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(drag->IsCompletedRun());
    EXPECT_EQ(journal.back(), "onEndRun");
    EXPECT_FALSE(key->enabled());
    EXPECT_EQ(Handlers(engine::Touch::OnFingerDown()), 0);
    EXPECT_EQ(Handlers(engine::Touch::OnFingerUp()), 0);

    // A second run clears the flag; the used door stays off, the other can still be chosen.
    run = drag->Run(source.Token());
    EXPECT_FALSE(drag->IsDragged());
    // The key still lies on the right door from the first drop. That door's collider was switched
    // off then, so dropping in place finds nothing and the run goes on.
    DragFromTo({3, 2}, {3, 2});
    Step(2);
    EXPECT_FALSE(run.IsCompleted());
    DragFromTo({3, 2}, {-3, 2});
    Step(3);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(doors[0].gate->runs, 1);
}

// A drop on no listed target, by the return setting: only a real drop succeeds.
TEST_F(DragTest, DropElsewhereReturnsOrStaysWithoutSuccess) {
    engine::Task<> run = InitAndRun();
    drag->returnToStart = false;
    DragFromTo({0, -3}, {0, 2});  // the wall: on the target layer, without a runner
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndDrag"}));
    EXPECT_FLOAT_EQ(2, KeyAt().y);
    EXPECT_EQ(graphic->sortingLayerID, Interactable());

    journal.clear();
    drag->returnToStart = true;
    drag->returnDuration = 4 * kFrame;
    DragFromTo({0, 2}, {-1, 0});
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndDrag"}));
    EXPECT_EQ(graphic->sortingLayerID, engine::SortingLayers::kDefaultId);
    // Six frames outlast the return of four. The item goes to (0, -3), where the run began, rather
    // than to (0, 2), where this drag picked it up.
    Step(6);
    EXPECT_FLOAT_EQ(0, KeyAt().x);
    EXPECT_FLOAT_EQ(-3, KeyAt().y) << "back at the start of the run";
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_TRUE(hint->removed.empty());
}

TEST_F(DragTest, DropScanSkipsTheItemAndUnlistedRunnersAndTakesTheFirstListed) {
    // An unlisted runner in front of the right door, and the left door listed twice.
    auto* stranger = Box("Stranger", {3, 2, -0.5f});
    stranger->gameObject()->AddComponent<TargetRunner>()->col = stranger;
    drag->targets = {doors[0].runner, doors[1].runner, doors[0].runner};
    engine::Task<> run = InitAndRun();
    key->gameObject()->SetLayer(kTapLayer);  // the item itself lies first on the drop ray
    // The pick-up mask has to follow the key to its new layer, otherwise the finger would no
    // longer find it.
    drag->draggableLayer = 1 << kTapLayer;
    DragFromTo({0, -3}, {3, 2});
    EXPECT_TRUE(drag->IsDragged());
    EXPECT_EQ(drag->DetectedTarget(), doors[1].runner);
    EXPECT_EQ(hint->removed, std::vector<int>{2});

    // Two listed doors overlapping: the nearer along the ray wins; the first place names the line.
    drag->targets = {doors[0].runner, doors[1].runner, doors[0].runner};
    doors[0].col->transform()->SetPosition({-3, 2, -0.2f});
    // The first drop switched this collider off; it is put back so that both doors really compete
    // at (-3, 2).
    doors[1].col->SetEnabled(true);
    doors[1].col->transform()->SetPosition({-3, 2, 0.2f});
    stranger->SetEnabled(false);
    Step(3);
    ASSERT_TRUE(run.IsSucceeded());
    run = drag->Run(source.Token());
    DragFromTo({3, 2}, {-3, 2});
    EXPECT_EQ(drag->DetectedTarget(), doors[0].runner);
    // The left door stands at places 0 and 2; the first one counts, so the line is 0 + 1 = 1 and
    // not 3.
    EXPECT_EQ(hint->removed, (std::vector<int>{2, 1}));
}

TEST_F(DragTest, OnlyTheFirstFingerNotOverTheInterfacePicksAndDrops) {
    engine::Task<> run = InitAndRun();
    key->transform()->SetPosition({0, 4.2f, 0});
    DragFromTo({0, 4.2f}, {3, 2});  // goes down over the interface
    EXPECT_TRUE(journal.empty());

    key->transform()->SetPosition({0, -3, 0});
    // A second finger neither picks the item nor ends the first finger's drag.
    driver().NewFinger().Down(Screen(-4, -4)).Hold(4).Up();
    driver().NewFinger().Down(Screen(0, -3)).MoveTo(Screen(3, 2), 2).Up();
    driver().Run(kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(-3, KeyAt().y);
}

// The item keeps its depth at the pick-up plus offset.z for the whole drag; the drop is tested
// where the item is drawn.
TEST_F(DragTest, FollowKeepsThePickUpDepthPlusTheOffset) {
    drag->offset = {1, 0, 0.25f};
    engine::Task<> run = InitAndRun();
    // With the finger at x = 2 the item is at 2 + 1 = 3, on the right door. Ten frames would
    // expose an offset.z that was added again on each move: the depth would grow past 0.25.
    DragFromTo({0, -3}, {2, 2}, 10);
    EXPECT_FLOAT_EQ(0.25f, KeyAt().z);
    EXPECT_FLOAT_EQ(3, KeyAt().x);
    EXPECT_TRUE(drag->IsDragged()) << "the drop ray moved by the offset finds the right door";
}

TEST_F(DragTest, APickUpStopsTheReturnUnderWay) {
    drag->returnToStart = true;
    drag->returnDuration = 1;
    engine::Task<> run = InitAndRun();
    DragFromTo({0, -3}, {0, 0});
    Step();  // the return has begun
    const engine::Vector3 at = KeyAt();
    driver().NewFinger().Down(Screen(at.x, at.y)).Hold(10);
    Step(6);
    EXPECT_NEAR(at.y, KeyAt().y, 1e-4) << "only the finger moves the item";
}

TEST_F(DragTest, CancelledWhileTheTargetRunsTheNodeStillCompletes) {
    doors[0].gate->open = false;
    engine::Task<> run = InitAndRun();
    DragFromTo({0, -3}, {-3, 2});
    Step();
    ASSERT_EQ(doors[0].gate->runs, 1);
    // The cancelled wait ends the gate's node without completing it, yet runner and drag treat
    // that as an end and complete, so the run succeeds instead of ending cancelled.
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(drag->IsCompletedRun());
    EXPECT_TRUE(doors[0].runner->IsCompletedRun()) << "a target whose node was cancelled completes";
    EXPECT_FALSE(doors[0].gate->IsCompletedRun());
    EXPECT_EQ(journal.back(), "onEndRun");
}

TEST_F(DragTest, CancelledWhileWaitingStaysLiveUntilDestroyed) {
    engine::Task<> run = InitAndRun();
    // Before a drop, cancelling ends the task but sets no completion flag and leaves the handlers
    // in place, so the key can still be dragged.
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(drag->IsCompletedRun());
    EXPECT_TRUE(key->enabled());
    DragFromTo({0, -3}, {1, -1});
    EXPECT_FLOAT_EQ(1, KeyAt().x) << "handlers still hooked";

    engine::CancellationTokenSource again;
    run = drag->Run(again.Token());
    EXPECT_EQ(Handlers(engine::Touch::OnFingerDown()), 1) << "hooked once, not twice";
    again.Cancel();
    engine::Object::Destroy(drag->gameObject());
    Step();
    EXPECT_EQ(Handlers(engine::Touch::OnFingerDown()), 0);
    EXPECT_EQ(Handlers(engine::Touch::OnFingerUp()), 0);
    EXPECT_EQ(Handlers(engine::Touch::OnFingerUpdate()), 0);
}

TEST_F(DragTest, MissingReferencesOfTargetsAndHint) {
    doors[0].runner->runnerNode = nullptr;
    engine::Task<> init = doors[0].runner->Init(source.Token());
    try {
        // The failed Init keeps its exception in the task until GetResult rethrows it. Catching it
        // by hand gives access to the message, which must name both object and field.
        init.GetResult();
        ADD_FAILURE() << "a runner without its node must fail";
    } catch (const engine::MissingReferenceException& e) {
        EXPECT_NE(std::string(e.what()).find("LeftDoor"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("runnerNode"), std::string::npos) << e.what();
    }

    engine::LogCapture log;
    drag->hint = nullptr;
    drag->targets = {doors[1].runner};
    engine::Task<> run = InitAndRun();
    DragFromTo({0, -3}, {3, 2});
    Step(3);
    EXPECT_TRUE(run.IsSucceeded());
    // Leaving the hint out costs one logged error and nothing else: the drop still runs the door.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "hint"), 1);
}

}  // namespace
}  // namespace test
