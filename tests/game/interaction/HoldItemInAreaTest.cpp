#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/interaction/HoldItemInArea.h"

namespace test {
namespace {

using Flow::Interaction::HoldItemInArea;
using Journal = std::vector<std::string>;

class LoopJournal : public SoundJournal {
public:
    void Stop(const std::string& name) override { played.push_back("stop " + name); }
};

// A watering can at (-3, -3) to hold over a 2 x 2 flower bed at (2, 0), in frames of a quarter
// second. The can hangs a unit to the right of the finger (offset), so the finger's own place
// never decides.
class HoldItemTest : public GestureTest {
public:
    static constexpr int kDraggable = 8;
    static constexpr float kQuarter = 0.25f;

    HoldItemTest() {
        ServiceLocator::Clear();  // the journal that also hears the stops
        ServiceLocator::Registry<IAudioService>(loopSounds);
        engine::LayerMask::SetLayerName(kDraggable, "Draggable");
        can = Box("Can", {-3, -3, 0}, kDraggable);
        graphic = can->gameObject()->AddComponent<engine::SpriteRenderer>();
        bed = Box("Bed", {2, 0, 0}, kOtherLayer);
        bed->size = {2, 2};
        node = engine::GameObject::Create("HoldCan")->AddComponent<HoldItemInArea>();
        node->area = bed;
        node->draggable = can;
        node->graphic = graphic;
        node->offset = {1, 0, 0};
        node->draggableLayer = 1 << kDraggable;
        node->holdingDuration = 1;
        node->audioName = "Water";
        node->loop = true;
        node->onStartDrag.AddListener([this] { journal.push_back("onStartDrag"); });
        node->onEndDrag.AddListener([this] { journal.push_back("onEndDrag"); });
        node->onHoldSuccess.AddListener([this] { journal.push_back("onHoldSuccess"); });
        node->onHolding.AddListener([this](float s) { journal.push_back(Share(s)); });
        node->onEndRun.AddListener([this] { journal.push_back("onEndRun"); });
    }
    static std::string Share(float s) {
        std::string text = std::to_string(s);
        return "onHolding " + text.substr(0, text.find('.') + 3);
    }

    engine::Task<> InitAndRun() {
        node->Init(source.Token()).GetResult();
        return node->Run(source.Token());
    }
    void Quarter(int frames = 1) { engine.StepFrames(frames, kQuarter); }
    engine::Touch& touch() { return engine::Touch::Current(); }
    void Down(float x, float y, int pointer = 1) { touch().PointerDown(pointer, Screen(x, y)); }
    void Move(float x, float y, int pointer = 1) { touch().PointerMove(pointer, Screen(x, y)); }
    void Up(float x, float y, int pointer = 1) { touch().PointerUp(pointer, Screen(x, y)); }
    // Picks the can and brings it over the bed (the finger a unit left of the bed's centre).
    void PickAndBringOver() {
        Down(-3, -3);
        Move(-3, -3);
        Quarter();
        Move(1, 0);
        Quarter();
    }
    engine::Vector3 CanAt() const { return can->transform()->position(); }

    std::shared_ptr<LoopJournal> loopSounds = std::make_shared<LoopJournal>();
    engine::BoxCollider2D* can = nullptr;
    engine::SpriteRenderer* graphic = nullptr;
    engine::BoxCollider2D* bed = nullptr;
    HoldItemInArea* node = nullptr;
    Journal journal;
};

int Interactable() {
    return engine::SortingLayers::NameToID("Interactable");
}

TEST_F(HoldItemTest, HoldingTheItemOverTheAreaCountsAndTheReleaseConfirmsTheSuccess) {
    node->Init(source.Token()).GetResult();
    EXPECT_FALSE(bed->enabled());
    EXPECT_FALSE(can->enabled());
    engine::Task<> run = node->Run(source.Token());
    EXPECT_TRUE(bed->enabled());
    PickAndBringOver();  // the press frame is outside: only the second update counts
    EXPECT_EQ(graphic->sortingLayerID, Interactable());
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.25f);
    EXPECT_FLOAT_EQ(CanAt().x, 2);
    EXPECT_EQ(loopSounds->played, Journal{"Water loop"});
    Quarter(3);
    EXPECT_TRUE(node->IsHoldingEnough());
    Quarter();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(can->enabled());
    EXPECT_TRUE(bed->enabled()) << "the area stays on";
    EXPECT_EQ(engine::Touch::OnFingerUpdate().count(), 0) << "the can no longer follows";
    EXPECT_EQ(engine::Touch::OnFingerDown().count(), 0);

    // The finger still down: its release is the success, handled once after the end.
    Up(1, 0);
    Quarter();
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onHolding 0.25", "onHolding 0.50", "onHolding 0.75",
                                "onHolding 1.00", "onEndRun", "onHolding 0.00", "onEndDrag",
                                "onHoldSuccess"}));
    EXPECT_EQ(loopSounds->played, (Journal{"Water loop", "stop Water"}));
    EXPECT_EQ(graphic->sortingLayerID, engine::SortingLayers::kDefaultId);
    EXPECT_FLOAT_EQ(CanAt().x, 2) << "left where it was";
    EXPECT_EQ(engine::Touch::OnFingerUp().count(), 0) << "then nothing is heard any more";

    // A second run completes at once; the item stays put.
    run = node->Run(source.Token());
    Quarter();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(HoldItemTest, TheItemNotTheFingerDecidesAndOutsidePauses) {
    engine::Task<> run = InitAndRun();
    Down(-3, -3);
    Quarter();
    Move(2, 0);  // the finger on the bed's centre, the can a unit right of it: on the edge
    Quarter();
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.25f) << "edges count";
    Move(3, 0);  // the finger on the edge, the can off the bed
    Quarter(2);
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.25f);
    Move(1, 0.5f);
    Quarter();
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.5f) << "back over it, the count goes on";
    EXPECT_EQ(loopSounds->played, Journal{"Water loop"}) << "the hold did not start from zero";

    // A second finger's updates move nothing and count nothing.
    Down(-4, -4, 2);
    Quarter();
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.75f);
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(HoldItemTest, AStillFingerNeitherMovesNorCountsWhenOnlyMovingCounts) {
    node->onlyUpdateWhileMoving = true;
    engine::Task<> run = InitAndRun();
    PickAndBringOver();
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.25f);
    can->transform()->SetPosition({2, 0.5f, 0});
    Quarter(3);
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.25f);
    EXPECT_FLOAT_EQ(CanAt().y, 0.5f) << "not put back under the finger";
    Move(1, 0.25f);
    Quarter();
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.5f);
}

TEST_F(HoldItemTest, AnEarlyReleaseStopsResetsAndSendsTheItemBack) {
    node->returnToStart = true;
    node->returnDuration = 2 * kQuarter;
    engine::Task<> run = InitAndRun();
    PickAndBringOver();
    Quarter();
    Up(1, 0);
    Quarter();
    // The release frame's update still counts, then the release resets.
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onHolding 0.25", "onHolding 0.50", "onHolding 0.75",
                                "onHolding 0.00", "onEndDrag"}));
    EXPECT_EQ(loopSounds->played, (Journal{"Water loop", "stop Water"}));
    EXPECT_EQ(graphic->sortingLayerID, engine::SortingLayers::kDefaultId);
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0);
    Quarter();
    EXPECT_NEAR(CanAt().x, -0.5f, 1e-5) << "half way from where it was let go";
    Quarter(2);
    EXPECT_FLOAT_EQ(CanAt().x, -3);
    EXPECT_FLOAT_EQ(CanAt().y, -3);
    EXPECT_TRUE(can->enabled());

    // The next hold starts from zero: the sound starts again.
    PickAndBringOver();
    EXPECT_EQ(loopSounds->played, (Journal{"Water loop", "stop Water", "Water loop"}));
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(HoldItemTest, KeptTimeGoesOnWithoutStartingTheSoundAgain) {
    node->preserveResetOnFingerUp = true;
    engine::Task<> run = InitAndRun();
    PickAndBringOver();
    Quarter();
    Up(1, 0);
    Quarter();
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 0.75f);
    EXPECT_EQ(journal.at(4), "onHolding 0.75") << "the kept time is reported";
    Down(2, 0);  // where the can was left
    Quarter();
    EXPECT_FLOAT_EQ(node->ElapsedHoldingTime(), 1);
    EXPECT_EQ(loopSounds->played, (Journal{"Water loop", "stop Water"}));
    Quarter();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(HoldItemTest, AnyFingersReleaseEndsTheDragButOnlyTheFirstPicks) {
    engine::Task<> run = InitAndRun();
    Down(-4, -4, 2);
    Quarter();
    Down(-3, -3);  // the second finger on the screen: no pick-up
    Quarter(2);
    EXPECT_TRUE(journal.empty());
    Up(-3, -3);
    Up(-4, -4, 2);
    Quarter();
    journal.clear();

    PickAndBringOver();
    Down(-4, -4, 2);
    Quarter();
    Up(-4, -4, 2);
    Quarter();
    EXPECT_EQ(journal.back(), "onEndDrag");
    EXPECT_FALSE(node->IsFingerDownInsideDraggable());
    Move(0, 0);
    Quarter();
    EXPECT_FLOAT_EQ(CanAt().x, 2) << "the first finger no longer carries it";

    // A press over the interface does not pick it.
    can->transform()->SetPosition({0, 4.2f, 0});
    Up(0, 0);
    Quarter();
    journal.clear();
    Down(0, 4.2f);
    Quarter();
    EXPECT_TRUE(journal.empty());
}

TEST_F(HoldItemTest, NoDurationReportsOneOnceCountedAndZeroAtAReset) {
    node->holdingDuration = 0;
    node->preserveResetOnFingerUp = true;
    engine::Task<> run = InitAndRun();
    Down(-3, -3);
    Quarter();
    Up(-4, -3);  // released before any time was counted, the can back at its start
    Quarter();
    PickAndBringOver();
    Up(1, 0);
    Quarter();
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onHolding 0.00", "onEndDrag", "onStartDrag",
                                "onHolding 1.00", "onEndRun", "onHolding 1.00", "onEndDrag",
                                "onHoldSuccess"}));
}

}  // namespace
}  // namespace test
