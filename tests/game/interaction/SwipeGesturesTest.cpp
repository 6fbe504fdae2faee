#include <ostream>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "game/interaction/SlowSwipe.h"
#include "game/interaction/SwipeInArea.h"

namespace test {
namespace {

using Flow::Interaction::SlowSwipe;
using Flow::Interaction::SwipeInArea;
using Slow = SlowSwipe::Direction;
using Quick = SwipeInArea::Direction;

// A 2 x 2 area at the origin; the slow swipe asks for 2 world units.
class SwipeTest : public GestureTest {
public:
    SwipeTest() {
        area = Box("Lever", {0, 0, 0}, kOtherLayer);
        area->size = {2, 2};
        slow = engine::GameObject::Create("Pull")->AddComponent<SlowSwipe>();
        slow->area = area;
        slow->minDistance = 2;
        quick = engine::GameObject::Create("Swipe")->AddComponent<SwipeInArea>();
        quick->area = area;
    }

    engine::Task<> Run(Flow::Interaction::GestureNode& node) {
        node.Init(source.Token()).GetResult();
        return node.Run(source.Token());
    }

    engine::BoxCollider2D* area = nullptr;
    SlowSwipe* slow = nullptr;
    SwipeInArea* quick = nullptr;
};

// A movement from the area's centre by (dx, dy) world units (100 pixels each), and whether it
// completes a node accepting the given way. Both nodes read the way alike; only the slow swipe
// takes several ways at once.
struct WayCase {
    const char* name;
    float dx, dy;
    Slow slowAccepts;
    bool bothNodes;  // the quick swipe asks for the same single way
    bool completes;
};
void PrintTo(const WayCase& c, std::ostream* os) {
    *os << c.name;
}

Quick QuickOf(Slow s) {
    switch (s) {
        case Slow::Up:
            return Quick::Up;
        case Slow::Down:
            return Quick::Down;
        case Slow::Left:
            return Quick::Left;
        case Slow::Right:
            return Quick::Right;
        default:
            return Quick::None;
    }
}

const std::vector<WayCase> kWays = {
    {"Right", 3, 0, Slow::Right, true, true},
    {"Left", -3, 0.5f, Slow::Left, true, true},
    {"Up", 0.5f, 3, Slow::Up, true, true},
    {"Down", 0, -3, Slow::Down, true, true},
    {"RightAskedUp", 3, 0, Slow::Up, true, false},
    {"SteepAsWideUpIsUp", 2.5f, 2.5f, Slow::Up, true, true},
    {"SteepAsWideUpIsNotRight", 2.5f, 2.5f, Slow::Right, true, false},
    {"SteepAsWideDownIsDown", -2.5f, -2.5f, Slow::Down, true, true},
    {"NoneNeverCompletes", 3, 0, Slow::None, true, false},
    {"UpOrRightTakesWide", 3, 1, Slow::Up | Slow::Right, false, true},
    {"UpOrRightTakesSteep", 1, 3, Slow::Up | Slow::Right, false, true},
    {"UpOrRightRefusesLeft", -3, 1, Slow::Up | Slow::Right, false, false},
};
std::vector<WayCase> SingleWays() {
    std::vector<WayCase> single;
    for (const WayCase& c : kWays)
        if (c.bothNodes) single.push_back(c);
    return single;
}
std::string NameOf(const ::testing::TestParamInfo<WayCase>& info) {
    return info.param.name;
}

class SlowWayTest : public SwipeTest, public ::testing::WithParamInterface<WayCase> {};
class QuickWayTest : public SwipeTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(SlowWayTest, CompletesByTheWay) {
    const WayCase& c = GetParam();
    slow->direction = c.slowAccepts;
    engine::Task<> run = Run(*slow);
    Down(0, 0);
    Move(c.dx, c.dy);
    Step();
    EXPECT_EQ(run.IsSucceeded(), c.completes);
    EXPECT_EQ(SlowSwipe::Accepts(c.slowAccepts, c.dx, c.dy), c.completes);
}

TEST_P(QuickWayTest, CompletesByTheWay) {
    const WayCase& c = GetParam();
    quick->direction = QuickOf(c.slowAccepts);
    engine::Task<> run = Run(*quick);
    Flick({0, 0}, {c.dx, c.dy});
    Step();
    EXPECT_EQ(run.IsSucceeded(), c.completes);
}

INSTANTIATE_TEST_SUITE_P(Ways, SlowWayTest, ::testing::ValuesIn(kWays), NameOf);
INSTANTIATE_TEST_SUITE_P(Ways, QuickWayTest, ::testing::ValuesIn(SingleWays()), NameOf);

TEST_F(SwipeTest, SlowSwipeMeasuresTheStraightLineFromTheDownPoint) {
    // Screen points a quarter of the way across map to world points without rounding.
    slow->minDistance = 2.5f;
    slow->direction = Slow::Right;
    engine::Task<> run = Run(*slow);
    EXPECT_TRUE(area->enabled());
    Down(0, 0);
    // A long way round that never gets 2.5 units from the down point.
    for (auto [x, y] :
         {std::pair{1.25f, 1.25f}, {-1.25f, 1.25f}, {-1.25f, -1.25f}, {1.25f, -1.25f}})
        Move(x, y);
    Step();
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_FLOAT_EQ(slow->SqrtDistance(), 3.125f);
    Move(2.5f, 0);  // exactly the distance
    EXPECT_EQ(slow->SqrtDistance(), 6.25f);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(area->enabled());

    // The flag stays: a new run completes at once.
    Up(2.5f, 0);
    run = slow->Run(source.Token());
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(SwipeTest, SlowSwipeTheWrongWayThenTurningCompletes) {
    slow->direction = Slow::Right;
    engine::Task<> run = Run(*slow);
    Down(0, 0);
    Move(0, 3);
    Move(-1, 3);
    Step();
    EXPECT_FALSE(run.IsCompleted());
    Move(3, 2);  // still beyond the distance, now more right than up
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

// With the run cancelled the handlers stay on and nothing polls: the flag shows each update.
TEST_F(SwipeTest, SlowSwipeFlagFollowsTheLastUpdateBeyondTheDistance) {
    slow->direction = Slow::Right;
    engine::Task<> run = Run(*slow);
    source.Cancel();
    Step();
    Down(0, 0);
    Move(3, 0);
    EXPECT_TRUE(slow->IsCompleted());
    Move(0, 3);
    EXPECT_FALSE(slow->IsCompleted()) << "a later wrong update clears it";
    Move(3, 0);
    Move(3, 4.5f);  // over the interface: skipped
    EXPECT_TRUE(slow->IsCompleted());
    Move(0.5f, 0.5f);  // back within the distance: kept
    EXPECT_TRUE(slow->IsCompleted());
}

TEST_F(SwipeTest, SlowSwipePressesThatNeverComplete) {
    slow->direction = Slow::Right;
    area->transform()->SetPosition({0, 3, 0});  // reaches up to the interface at y 4
    engine::Task<> run = Run(*slow);

    // Outside the area.
    Down(0, 0);
    Move(3, 0);
    Up(3, 0);
    // A press inside, released; then one that started over the interface: it does not go on from
    // the earlier press's down point.
    Down(0, 3);
    Up(0, 3);
    EXPECT_TRUE(slow->IsInArea()) << "kept after the release until the next press";
    Down(0, 4.5f);
    EXPECT_FALSE(slow->IsInArea());
    Move(3, 3.5f);
    Up(3, 3.5f);
    // A second finger inside, the first elsewhere.
    Down(-4, -4, 2);
    Down(0, 3);
    Move(3, 3);
    Step();
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(SwipeTest, SwipeInAreaStartsInsideAndEndsAnywhereButOverTheInterface) {
    quick->direction = Quick::Right;
    area->transform()->SetPosition({0, 3.5f, 0});  // reaches into the interface above y 4
    engine::Task<> run = Run(*quick);
    EXPECT_TRUE(area->enabled());

    Flick({-3, 0}, {0, 0});     // starts outside
    Flick({0, 3}, {4, 4.5f});   // ends over the interface
    Flick({-4, -4}, {-1, -4});  // outside again: the earlier press does not carry over
    Step();
    EXPECT_FALSE(run.IsCompleted());

    // The first finger rests inside while a second one swipes.
    Down(0, 3);
    Flick({-4, -4}, {-1, -4}, 2);
    Up(0, 3);
    Step();
    EXPECT_FALSE(run.IsCompleted());

    Flick({0, 4.2f}, {4, 3});  // goes down over the interface, inside the area: counts
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(area->enabled()) << "the area's collider is never switched";

    run = quick->Run(source.Token());
    Step();
    EXPECT_TRUE(run.IsSucceeded()) << "the flag stays for the next run";
}

// The swipe's way is read from the down point, not from the last moments.
TEST_F(SwipeTest, SwipeInAreaReadsTheWholeSwipe) {
    quick->direction = Quick::Right;
    engine::Task<> run = Run(*quick);
    driver()
        .NewFinger()
        .Down(Screen(0, 0))
        .MoveTo(Screen(3, 0), 60)
        .MoveTo(Screen(3, 0.8f), 6)
        .Up();
    driver().Run(kFrame);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

}  // namespace
}  // namespace test
