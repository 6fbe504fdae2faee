/*
 * Tests MoveByFinger, whose run completes at once while its handlers stay hooked and go on moving
 * the collider with the finger. The fixture sets up one bounded curtain and writes the node's
 * events to a journal. Finger scripts are queued on the driver and played frame by frame, either
 * to their end by Run or in part by Step, which lets a test step in during a press. The tests
 * cover the axis and bounds, Disable in the middle of a press, and the glide back to the start.
 */
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/interaction/MoveByFinger.h"

namespace test {
namespace {

using Flow::Interaction::MoveByFinger;
using Journal = std::vector<std::string>;

// A curtain at (0, 1) that slides sideways between -3 and 3.
class MoveTest : public GestureTest {
public:
    static constexpr int kDraggable = 8;

    MoveTest() {
        engine::LayerMask::SetLayerName(kDraggable, "Draggable");
        curtain = Box("Curtain", {0, 1, 0}, kDraggable);
        graphic = curtain->gameObject()->AddComponent<engine::SpriteRenderer>();
        move = engine::GameObject::Create("Move")->AddComponent<MoveByFinger>();
        move->draggable = curtain;
        move->graphic = graphic;
        move->draggableLayer = 1 << kDraggable;
        move->axis = MoveByFinger::Axis::Horizontal;
        move->horizontalBound = true;
        move->leftBound = -3;
        move->rightBound = 3;
        move->onStartMoving.AddListener([this] { journal.push_back("onStartMoving"); });
        move->onEndMoving.AddListener([this] { journal.push_back("onEndMoving"); });
        move->onReturnToStart.AddListener([this] { journal.push_back("onReturnToStart"); });
    }

    // Init applies the bounds and leaves the collider off; Run turns it on and hooks the handlers,
    // so a press before Run finds nothing to pick up.
    engine::Task<> InitAndRun() {
        move->Init(source.Token()).GetResult();
        return move->Run(source.Token());
    }
    void DragFromTo(engine::Vector2 from, engine::Vector2 to, int frames = 4) {
        driver().NewFinger().Down(Screen(from.x, from.y)).MoveTo(Screen(to.x, to.y), frames).Up();
        driver().Run(kFrame);
    }
    engine::Vector3 At() const { return curtain->transform()->position(); }

    engine::BoxCollider2D* curtain = nullptr;
    engine::SpriteRenderer* graphic = nullptr;
    MoveByFinger* move = nullptr;
    Journal journal;
};

TEST_F(MoveTest, CompletesAtOnceAndFollowsOnlyItsAxisWithinTheBounds) {
    move->Init(source.Token()).GetResult();
    EXPECT_FALSE(curtain->enabled()) << "off until the run";
    engine::Task<> run = move->Run(source.Token());
    EXPECT_TRUE(run.IsSucceeded()) << "completes in the frame it runs";
    EXPECT_TRUE(curtain->enabled());
    EXPECT_EQ(engine::Touch::OnFingerDown().count(), 1);

    // Something else lifts the curtain; the next update puts y back where the node holds it.
    curtain->transform()->SetPosition({0, 2, 0});
    // The press is where the curtain was lifted to. The finger goes 2 right and 4 down, but only x
    // follows, from 0 to 2, while y returns to 1.
    DragFromTo({0, 2}, {2, -2});
    EXPECT_EQ(journal, (Journal{"onStartMoving", "onEndMoving"}));
    EXPECT_FLOAT_EQ(2, At().x);
    EXPECT_FLOAT_EQ(1, At().y);
    EXPECT_EQ(graphic->sortingLayerID, engine::SortingLayers::kDefaultId) << "restored at release";

    // Following freely, the curtain would reach 4.5.
    DragFromTo({2, 1}, {4.5f, 1});
    EXPECT_FLOAT_EQ(3, At().x) << "held at the right bound";

    // A second run hooks each handler once: one pick-up, one event.
    run = move->Run(source.Token());
    EXPECT_EQ(engine::Touch::OnFingerDown().count(), 1);
    EXPECT_EQ(engine::Touch::OnFingerUp().count(), 1);
    journal.clear();
    DragFromTo({3, 1}, {0, 1});
    EXPECT_EQ(journal, (Journal{"onStartMoving", "onEndMoving"}));
}

TEST_F(MoveTest, BoundsApplyAtInitialisationAndNoAxisStillPutsItBack) {
    curtain->transform()->SetPosition({-5, 1, 0});
    engine::Task<> run = InitAndRun();
    EXPECT_FLOAT_EQ(-3, At().x) << "moved into its bounds before any finger";

    // Zero names neither axis, so neither coordinate follows the finger.
    move->axis = static_cast<MoveByFinger::Axis>(0);
    driver().NewFinger().Down(Screen(-3, 1)).Hold(2).MoveTo(Screen(1, 3), 2).Hold(2);
    // Plays the press and the two still frames. The curtain is then displaced by hand, and the
    // next frame has to undo that.
    Step(3);
    curtain->transform()->SetPosition({-2, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(-3, At().x) << "put back at every update, moving or not";
    EXPECT_FLOAT_EQ(1, At().y);
    EXPECT_EQ(graphic->sortingLayerID, engine::SortingLayers::NameToID("Interactable"));
    driver().Run(kFrame);
}

TEST_F(MoveTest, DisableDuringAPressLeavesItWhereItIs) {
    // With the glide back switched on, a release that was still handled would show as movement
    // toward x = 0.
    move->returnToStart = true;
    move->returnDuration = 0.1f;
    engine::Task<> run = InitAndRun();
    driver()
        .NewFinger()
        .Down(Screen(0, 1))
        .MoveTo(Screen(2, 1), 2)
        .Hold(3)
        .MoveTo(Screen(-1, 1))
        .Up();
    // The press and the two moves: the curtain is at 2 when the node is disabled. The rest of the
    // script, the move to -1 and the release, must then change nothing.
    Step(3);
    move->Disable();
    driver().Run(kFrame);
    Step(10);
    EXPECT_FLOAT_EQ(2, At().x);
    EXPECT_EQ(journal, Journal{"onStartMoving"}) << "no onEndMoving, no glide back";
    // The release is what restores the sorting layer, and it is no longer handled.
    EXPECT_EQ(graphic->sortingLayerID, engine::SortingLayers::NameToID("Interactable"));
    EXPECT_TRUE(curtain->enabled()) << "the collider stays on";
    EXPECT_EQ(engine::Touch::OnFingerDown().count(), 0);
    EXPECT_EQ(engine::Touch::OnFingerUpdate().count(), 0);
}

// The glide back after a release from x = 2 to the start, x = 0, by its duration.
struct GlideCase {
    const char* name;
    float duration;
    // Counted from the end of the frame that handles the release, so 0 looks at that frame itself.
    int framesAfterRelease;
    float x;
    // Whether onReturnToStart is the latest event by then.
    bool returned;
};

TEST_F(MoveTest, GlideBackByItsDuration) {
    // The glide runs evenly: 2 units over four frames is half a unit a frame, so two frames after
    // the release x is 1. A negative duration raises the event in the release frame and leaves x
    // at 2.
    const GlideCase cases[] = {
        {"negative: the event at once, no movement", -1, 0, 2, true},
        {"zero: there one frame later", 0, 1, 0, true},
        {"zero: not yet at the release", 0, 0, 2, false},
        {"four frames: half way after two", 4 * kFrame, 2, 1, false},
        {"four frames: there after five", 4 * kFrame, 5, 0, true},
    };
    move->returnToStart = true;
    engine::Task<> run = InitAndRun();
    for (const GlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed after the negative case, which leaves the curtain at 2, away from the next press.
        curtain->transform()->SetPosition({0, 1, 0});
        // Changed between drags of the same run, so the node must not keep the value it had at
        // Init or Run.
        move->returnDuration = c.duration;
        journal.clear();
        driver().NewFinger().Down(Screen(0, 1)).MoveTo(Screen(2, 1), 2).Up();
        Step(4);  // down, two moves, the release
        Step(c.framesAfterRelease);
        EXPECT_NEAR(c.x, At().x, 1e-4);
        EXPECT_EQ(!journal.empty() && journal.back() == "onReturnToStart", c.returned);
        // Lets an unfinished glide end here, so that it neither moves the curtain nor adds its
        // event during the next case.
        Step(8);
    }
}

TEST_F(MoveTest, APickUpStopsTheGlideBack) {
    move->returnToStart = true;
    move->returnDuration = 1;
    engine::Task<> run = InitAndRun();
    DragFromTo({0, 1}, {2, 1});
    Step(5);
    const float x = At().x;
    // If the glide had not begun, the check for its stopping would prove nothing.
    ASSERT_LT(x, 2);
    // Pressed at the curtain's present place, partway back, since a press at 2 or 0 might miss it.
    driver().NewFinger().Down(Screen(x, 1)).Hold(10);
    // Covers the press and the ten still frames; a glide still running would take x further below
    // the value saved above.
    Step(12);
    EXPECT_NEAR(x, At().x, 1e-4) << "only the finger moves it";
    EXPECT_EQ(journal.back(), "onStartMoving");
}

}  // namespace
}  // namespace test
