/*
 * Drives a drag that pulls one item out of a scrolling list and onto a single target. A press on
 * the item is shared: the list scrolls with the finger until the item has gone far enough in the
 * set direction, and from then on the item follows the finger while scrolling is off. Letting go
 * ends in a success on the target, a fall where the item is, or a return to its slot, as the event
 * journal shows. Fingers are scripted in world points, and checks made mid-press step single
 * frames before the rest of the script is played.
 */
#include <ostream>
#include <string>
#include <vector>

#include "ScrollListFixture.h"
#include "game/interaction/DragSingleTargetScrollRect.h"

namespace test {
namespace {

using Flow::Interaction::DragSingleTargetScrollRect;
using Journal = std::vector<std::string>;

// The fish, thing 1 of the list at (0, -3), is pulled up into the bowl at (0, 2); the bowl's
// rim, at (0, 2.8), does not take it.
class DragOutTest : public ScrollListTest {
public:
    DragOutTest() {
        fish = ColliderOf(1);
        bowl = Box("Bowl", {0, 2, 0});
        bowl->size = {2, 2};
        rim = Box("Rim", {0, 2.8f, 0});
        // The bowl spans y 1 to 3 and the rim 2.6 to 3, so the rim lies wholly inside it: a drop
        // there hits both, and the excepted area has to win.
        rim->size = {2, 0.4f};
        drag = engine::GameObject::Create("Drag")->AddComponent<DragSingleTargetScrollRect>();
        drag->target = bowl;
        drag->draggable = fish;
        drag->graphic = things[1];
        drag->scrollRect = scroll;
        drag->exceptAreas = {rim};
        drag->draggableLayer = 1 << kDraggable;
        drag->audioName = "Pull";
        drag->releasedMinDistance = 1;
        drag->releasedDirection = DragSingleTargetScrollRect::Direction::Up;
        drag->onStartDrag.AddListener([this] { journal.push_back("onStartDrag"); });
        drag->onEndDrag.AddListener([this] { journal.push_back("onEndDrag"); });
        drag->onDragSuccess.AddListener([this] { journal.push_back("onDragSuccess"); });
        drag->onReturnedStart.AddListener([this] { journal.push_back("onReturnedStart"); });
        drag->onEndRun.AddListener([this] { journal.push_back("onEndRun"); });
    }

    engine::Task<> InitAndRun() {
        drag->Init(source.Token()).GetResult();
        return drag->Run(source.Token());
    }
    // The first finger along world points, one frame a leg, then lifted.
    void Press(std::vector<engine::Vector2> path, bool lift = true) {
        auto& f = driver().NewFinger().Down(Screen(path[0].x, path[0].y));
        for (size_t i = 1; i < path.size(); ++i) f.MoveTo(Screen(path[i].x, path[i].y));
        if (lift) f.Up();
        driver().Run(kFrame);
    }
    engine::Vector3 FishAt() const { return fish->transform()->position(); }

    engine::BoxCollider2D* fish = nullptr;
    engine::BoxCollider2D* bowl = nullptr;
    engine::BoxCollider2D* rim = nullptr;
    DragSingleTargetScrollRect* drag = nullptr;
    Journal journal;
};

TEST_F(DragOutTest, AFingerOnAListKeptOutOfTheTestScrollsItAndIsTheNodes) {
    engine::Task<> run = InitAndRun();
    // Both start as true, so the checks for false also prove that the listener ran.
    bool overAtDown = true, overNow = true;
    engine::Touch::OnFingerUp().Add(&overNow, [&](const engine::Finger& f) {
        overAtDown = f.startedOverGui();
        overNow = f.isOverGui();
    });
    const engine::Vector2 slot = RectOf(1)->anchoredPosition();
    driver().NewFinger().Down(Screen(0, -3)).MoveTo(Screen(-1, -3), 4).Hold(3).Up();
    Step(6);
    EXPECT_TRUE(drag->IsFingerDownInsideDraggable()) << "the node took the finger";
    EXPECT_NEAR(-1, WorldOf(1).x, 1e-3) << "the list moved with the finger";
    EXPECT_EQ(RectOf(1)->anchoredPosition(), slot) << "the fish stays in its slot";
    EXPECT_FALSE(drag->IsReleased());
    driver().Run(kFrame);
    EXPECT_FALSE(overAtDown);
    EXPECT_FALSE(overNow);

    // Counted as interface, the list still scrolls but the node never sees the finger.
    list->countsAsOverInterface = true;
    journal.clear();
    const float before = WorldOf(1).x;
    // Four units straight up would open the gate if the node had the finger, so an empty journal
    // shows that it was kept from it.
    Press({{before, -3}, {before, -2}, {before, 0}, {before, 1}});
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(drag->IsReleased());
    Press({{0, -3}, {-0.5f, -3}, {-1, -3}, {-1.5f, -3}});
    EXPECT_LT(WorldOf(1).x, before - 0.3f) << "the list scrolls all the same";
    // The listener refers to local variables, so it has to go before they do; the address it was
    // added under is its key.
    engine::Touch::OnFingerUp().Remove(&overNow);
}

// The gate: releasedMinDistance 1, releasedDirection Up; the fish is looked at before the lift.
struct GateCase {
    const char* name;
    std::vector<engine::Vector2> path;  // world points after the down at (0, -3)
    bool released;
};
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class DragOutGateTest : public DragOutTest, public ::testing::WithParamInterface<GateCase> {};

// The direction is taken from the latest step, not from the whole way: in SidewaysThenUp the
// finger is 1.2 away after the first leg, and the fish comes out on the second, which rises by
// just 0.1.
TEST_P(DragOutGateTest, TheFishLeavesOnlyFarEnoughAndMovingTheRightWay) {
    const GateCase& c = GetParam();
    engine::Task<> run = InitAndRun();
    auto& f = driver().NewFinger().Down(Screen(0, -3));
    for (engine::Vector2 p : c.path) f.MoveTo(Screen(p.x, p.y));
    f.Hold(1);
    driver().Run(kFrame);
    EXPECT_EQ(drag->IsReleased(), c.released);
    EXPECT_EQ(journal, c.released ? Journal{"onStartDrag"} : Journal{});
    EXPECT_EQ(sounds->played, c.released ? Journal{"Pull"} : Journal{});
    if (c.released) {
        EXPECT_NEAR(c.path.back().y, FishAt().y, 1e-3) << "follows the finger once out";
        EXPECT_FALSE(things[1]->maskable);
        EXPECT_FALSE(scroll->horizontal);
    }
}

// The slanted cases go 0.8 both ways, a distance of about 1.13, so the direction alone decides
// them: equal parts are read as vertical. TooShort stops at 0.8, under the 1 required.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragOutGateTest,
    ::testing::Values(GateCase{"TooShort", {{0, -2.5f}, {0, -2.2f}}, false},
                      GateCase{"FarButSideways", {{0.5f, -3}, {1.2f, -3}, {2, -3}}, false},
                      GateCase{"FarButDown", {{0, -3.5f}, {0, -4.2f}}, false},
                      GateCase{"FarAndUp", {{0, -2.5f}, {0, -1.8f}}, true},
                      GateCase{"SidewaysThenUp", {{1.2f, -3}, {1.2f, -2.9f}}, true},
                      GateCase{"EqualSlantCountsAsUp", {{0.8f, -2.2f}}, true},
                      GateCase{"EqualSlantDownIsDown", {{0.8f, -3.8f}}, false},
                      GateCase{"NoMovement", {{0, -3}, {0, -3}}, false}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(DragOutTest, APressEndingInTheListReturnsSlotToSlot) {
    drag->returnToStart = true;
    drag->returnDuration = 3 * kFrame;
    engine::Task<> run = InitAndRun();
    const engine::Vector2 slot = RectOf(1)->anchoredPosition();
    Press({{0, -3}, {0, -2.8f}});
    // The finger rose by 0.2, less than the gate asks, so the fish was never out: the press has an
    // end event but no start event.
    EXPECT_EQ(journal, Journal{"onEndDrag"});
    EXPECT_FALSE(drag->IsDragged());
    EXPECT_FALSE(fish->enabled()) << "off while going back";
    Step(4);
    EXPECT_EQ(journal, (Journal{"onEndDrag", "onReturnedStart"}));
    EXPECT_TRUE(fish->enabled());
    EXPECT_TRUE(things[1]->maskable);
    EXPECT_EQ(RectOf(1)->anchoredPosition(), slot);
}

TEST_F(DragOutTest, ADropOverTheRimFailsAndAFailedDropIsTheNextStart) {
    engine::Task<> run = InitAndRun();
    Press({{0, -2.5f}, {0, -1.5f}, {0, 2.8f}});
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndDrag"})) << "over the bowl, but on the rim";
    EXPECT_FALSE(drag->IsDragged());
    EXPECT_FLOAT_EQ(2.8f, FishAt().y) << "left where it fell, without a return";
    EXPECT_FALSE(things[1]->maskable) << "still unclipped";
    EXPECT_TRUE(scroll->horizontal);

    // The next press records that place and must pass the gate again.
    journal.clear();
    // StartPos is kept in the anchored coordinates of the rect, not in world points, so the place
    // to compare with is read from there.
    const engine::Vector2 fell = RectOf(1)->anchoredPosition();
    driver()
        .NewFinger()
        .Down(Screen(0, 2.8f))
        .MoveTo(Screen(1.5f, 2.8f))
        .MoveTo(Screen(1.5f, 3))
        .Hold(3)
        .Up();
    // Two frames cover the down and the first leg: 1.5 sideways passes the distance but not the
    // direction. The third brings 0.2 upward and opens the gate.
    Step(2);
    EXPECT_FALSE(drag->IsReleased()) << "far enough, but sideways";
    EXPECT_FLOAT_EQ(0, FishAt().x);
    EXPECT_EQ(drag->StartPos(), engine::Vector3(fell.x, fell.y, 0));
    Step();
    EXPECT_TRUE(drag->IsReleased()) << "then up: out again";
    EXPECT_FLOAT_EQ(1.5f, FishAt().x);
    driver().Run(kFrame);
}

TEST_F(DragOutTest, ASuccessSnapsOntoAMovingBowlAndTheEndSwitchesTheBowlOff) {
    drag->snapToTarget = true;
    drag->snapDuration = 4 * kFrame;
    // Other listeners may be hooked already, so the end of the run is measured against this count
    // and not against 0.
    const int interfaceHooks = engine::Touch::OnFingerDown().count();
    engine::Task<> run = InitAndRun();
    Press({{0, -2.5f}, {0, -1.5f}, {0.5f, 1.5f}});
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndDrag", "onDragSuccess"}));
    EXPECT_TRUE(drag->IsDragged());
    EXPECT_FALSE(fish->enabled());
    // Moved after the drop has been judged: a glide that read the bowl's position once at its
    // start would end at x = 0 instead of 1.
    bowl->transform()->SetPosition({1, 2, 0});
    Step(6);
    EXPECT_FLOAT_EQ(1, FishAt().x) << "onto the bowl where it is now";
    EXPECT_FLOAT_EQ(2, FishAt().y);
    EXPECT_FALSE(things[1]->maskable);
    EXPECT_FALSE(fish->enabled());
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(journal.back(), "onEndRun");
    EXPECT_FALSE(bowl->enabled());
    EXPECT_EQ(engine::Touch::OnFingerDown().count(), interfaceHooks);
    run = drag->Run(source.Token());
    Step();
    EXPECT_TRUE(run.IsSucceeded()) << "the flag is never cleared";
}

TEST_F(DragOutTest, DurationsOfZeroOrLessDoTheEndWorkAtOnce) {
    drag->returnToStart = true;
    drag->returnDuration = 0;
    engine::Task<> run = InitAndRun();
    Press({{0, -2.5f}, {0, -1.5f}, {-2, 0}});
    EXPECT_EQ(journal.back(), "onReturnedStart");
    EXPECT_TRUE(fish->enabled());
    EXPECT_TRUE(things[1]->maskable);
    // A duration of 0 skips the glide but not what follows it: collider, clipping and event are
    // handled at the release, with the fish left at y = 0.
    EXPECT_FLOAT_EQ(0, FishAt().y) << "no movement back";

    drag->snapToTarget = true;
    drag->snapDuration = -1;
    // The leg straight up opens the gate; the last one runs mostly sideways and could not.
    Press({{-2, 0}, {-2, 1}, {0.5f, 1.5f}});
    Step(3);
    EXPECT_TRUE(drag->IsDragged());
    EXPECT_FLOAT_EQ(0.5f, FishAt().x) << "no glide";
}

TEST_F(DragOutTest, ForcedWhileTheFishIsOutTheListScrollsAgainAndTheFishStays) {
    engine::Task<> run = InitAndRun();
    driver()
        .NewFinger()
        .Down(Screen(0, -3))
        .MoveTo(Screen(0, -2.5f))
        .MoveTo(Screen(0, -1))
        .Hold(6)
        .Up();
    Step(4);
    ASSERT_TRUE(drag->IsReleased());
    ASSERT_FALSE(scroll->horizontal);
    // Forcing gives scrolling back and unhooks the node, so the later lift is not seen and the
    // fish is neither returned nor dropped.
    drag->ForceComplete();
    Step(2);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(scroll->horizontal);
    driver().Run(kFrame);
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndRun"})) << "no onEndDrag: the handlers went";
    EXPECT_FLOAT_EQ(-1, FishAt().y);
}

}  // namespace
}  // namespace test
