/*
 * Drives a swipe node and a draw node with simulated fingers and checks when their runs complete.
 * A test starts a run, queues finger events, steps frames so that the events and the run's poll
 * are handled, then looks at the task, the line and the sound journal. The swipe tests cover which
 * releases count and which way they are read. The draw tests add three boxes and a line, and
 * follow a stroke from the press through its points to the judgement at the release.
 */
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/core/Log.h"
#include "engine/graphics/LineRenderer.h"
#include "game/interaction/Draw.h"
#include "game/interaction/Swipe.h"

namespace test {
namespace {

using Flow::Interaction::Draw;
using Flow::Interaction::Swipe;
using Way = Swipe::Direction;

class StrokeTest : public GestureTest {
public:
    // Init has to be finished before Run, so its task is waited for on the spot. The task returned
    // is still open: frames must be stepped before it can complete.
    engine::Task<> Run(Flow::Interaction::GestureNode& node) {
        node.Init(source.Token()).GetResult();
        return node.Run(source.Token());
    }
};

// ---- swipe ----

TEST_F(StrokeTest, SwipeWaysByTheLargerComponentWithTiesVertical) {
    // Horizontal wins only when it is strictly larger: (6, 5) is Right, while (5, 5) is a tie and
    // goes to Up. The sign of dy then picks the vertical way, and 0 counts as Up.
    struct Case {
        float dx, dy;
        Way way;
    } cases[] = {{5, 5, Way::Up},    {0, 0, Way::Up},    {-5, 5, Way::Up},
                 {5, -5, Way::Down}, {6, 5, Way::Right}, {-6, 5, Way::Left}};
    for (const Case& c : cases)
        EXPECT_EQ(Swipe::DirectionOf(c.dx, c.dy), c.way) << c.dx << ", " << c.dy;
}

TEST_F(StrokeTest, SwipeCountsAnyFingerNotEndingOverTheInterface) {
    auto* swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
    swipe->expectedDirection = Way::Right;
    engine::Task<> run = Run(*swipe);
    // This moves 3 to the right and 1.5 up, so its way would be the expected Right; the end point
    // alone rules it out.
    Flick({0, 3}, {3, 4.5f});  // ends over the interface
    Flick({0, 0}, {0, 3});     // the wrong way
    Step();
    EXPECT_FALSE(run.IsCompleted());

    Down(-3, -3);  // a first finger rests while a second one swipes
    Flick({-2, 0}, {2, 0}, 2);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    Up(-3, -3);

    // A run starts waiting again; a swipe begun over the interface and ending outside counts.
    run = swipe->Run(source.Token());
    Step();
    EXPECT_FALSE(run.IsCompleted());
    // Moves by (4, -1), which is Right, and the release at y 3.5 is outside the interface.
    Flick({-2, 4.5f}, {2, 3.5f});
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

// Both releases arrive in one frame, before the run can poll. Finger 1's (3, 0) is Right, then
// finger 2's (0, -3) is Down, and the later verdict replaces the earlier one. The order of the two
// PointerUp calls is therefore what this test is about.
TEST_F(StrokeTest, ARightThenAWrongSwipeInOneFrameLeavesTheSwipeWaiting) {
    auto* swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
    swipe->expectedDirection = Way::Right;
    engine::Task<> run = Run(*swipe);
    touch().PointerDown(1, Screen(0, 0));
    touch().PointerDown(2, Screen(0, 0));
    Step();
    touch().PointerMove(1, Screen(2, 0));
    touch().PointerMove(2, Screen(0, -2));
    Step();
    touch().PointerUp(1, Screen(3, 0));
    touch().PointerUp(2, Screen(0, -3));
    Step(2);
    EXPECT_FALSE(run.IsCompleted());
}

// Each of the four ways is tried once, so a value that matches none of them leaves the run waiting
// instead of being taken for a neighbouring way.
TEST_F(StrokeTest, ASwipeWayOutsideTheFourNeverCompletes) {
    auto* swipe = engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
    swipe->expectedDirection = static_cast<Way>(3);
    engine::Task<> run = Run(*swipe);
    Flick({0, 0}, {3, 0});
    Flick({0, 0}, {-3, 0});
    Flick({0, 0}, {0, 3});
    Flick({0, 0}, {0, -3});
    Step();
    EXPECT_FALSE(run.IsCompleted());
}

// ---- draw ----

// Three unit boxes in a row along y = 0, at x = -3, 0 and 3.
class DrawTest : public StrokeTest {
public:
    // The line sits on an object of its own and is handed to the node before the run, because
    // width and sorting layer are set on it by the time Run returns.
    DrawTest() {
        draw = engine::GameObject::Create("Draw")->AddComponent<Draw>();
        line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
        draw->lineRenderer = line;
        draw->audioName = "pencil";
        for (float x : {-3.0f, 0.0f, 3.0f}) draw->waypoints.push_back(Box("p", {x, 0, 0}));
    }
    Draw* draw = nullptr;
    engine::LineRenderer* line = nullptr;
};

// The sound follows movement, not the press: the first move plays it, one still frame adds one
// stop, and the next move plays it a second time. The finger stays down throughout, so nothing is
// judged and the run stays open.
TEST_F(DrawTest, AStillFrameStopsTheSoundAndTheNextMoveRestartsIt) {
    engine::Task<> run = Run(*draw);
    EXPECT_FLOAT_EQ(line->startWidth, 0.12f);
    EXPECT_EQ(line->sortingLayerName(), "Interactable");
    Down(-3, 0);
    Move(-2, 0);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"pencil"});
    const size_t stops = sounds->stopped.size();  // the press's own frame has not moved
    Step();                                       // the finger rests
    EXPECT_EQ(sounds->stopped.size(), stops + 1);
    Move(-1, 0);
    EXPECT_EQ(sounds->played.size(), 2u);
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(DrawTest, PointsCloserThanATenthAreDroppedButTheFirstIsKept) {
    engine::Task<> run = Run(*draw);
    Down(-3, 0);
    Move(-2.95f, 0);  // the first point, however close to the press
    ASSERT_EQ(line->positionCount(), 1);
    EXPECT_NEAR(line->GetPosition(0).x, -2.95f, 1e-4f);
    EXPECT_FLOAT_EQ(line->GetPosition(0).z, 0);
    Move(-2.9f, 0);
    EXPECT_EQ(line->positionCount(), 1);
    Move(-2.8f, 0);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(draw->LastPoint().x, -2.8f, 1e-4f);
}

// The first two strokes cover all three boxes between them, the first -3 and 0, the second 0 and
// 3. Each release judges its own stroke and empties the line, so they do not add up.
TEST_F(DrawTest, OneStrokeInAnyOrderSolvesAndTwoStrokesDoNot) {
    engine::Task<> run = Run(*draw);
    Down(-3, 0);
    for (float x = -3; x <= 0.01f; x += 0.5f) Move(x, 0);
    Up(0, 0);
    Down(0, 0);
    for (float x = 0; x <= 3.01f; x += 0.5f) Move(x, 0);
    Up(3, 0);
    Step();
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(line->positionCount(), 0);

    // Starts at the middle box, goes right, then back to the far left at y 0.2, still inside the
    // unit boxes, which reach to 0.5. Order and repeated visits do not matter.
    Down(0, 0);
    for (float x = 0; x <= 3.01f; x += 0.5f) Move(x, 0);
    for (float x = 3; x >= -3.01f; x -= 0.5f) Move(x, 0.2f);
    Up(-3, 0.2f);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(DrawTest, WithoutWaypointsAnyReleaseWarnsAndSolves) {
    // With no waypoints there is nothing a stroke could miss, so the release solves the node after
    // the warning.
    draw->waypoints.clear();
    engine::Task<> run = Run(*draw);
    engine::LogCapture log;
    Down(0, 4.5f);  // over the interface: not a press, but its release judges
    Up(0, 4.5f);
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No Waypoints found!"), 1);
    EXPECT_TRUE(run.IsSucceeded());
}

// One point from each finger makes two in the shared line. Finger 1's release empties it, finger
// 2's point included, and the next move of finger 2 begins it again with one point.
TEST_F(DrawTest, TwoFingersShareOneLineAndTheFirstReleaseLeavesTheOtherDrawing) {
    engine::Task<> run = Run(*draw);
    Down(-3, 0, 1);
    Down(3, 0, 2);
    EXPECT_EQ(draw->DrawingFingers(), 2);
    touch().PointerMove(1, Screen(-2, 0));
    touch().PointerMove(2, Screen(2, 0));
    Step();
    EXPECT_EQ(line->positionCount(), 2);
    Up(-2, 0, 1);
    EXPECT_EQ(line->positionCount(), 0);
    Move(1, 0, 2);
    EXPECT_EQ(line->positionCount(), 1) << "the second finger draws on";
    Up(1, 0, 2);
    EXPECT_EQ(draw->DrawingFingers(), 0);
    Up(0, 0, 3);  // a release with no press never goes below 0
    EXPECT_EQ(draw->DrawingFingers(), 0);
}

// The stroke from -3 to -3.2 stays within the box, which spans -3.5 to -2.5, so finger 1's release
// solves the node while finger 2 is still down. Later moves of finger 2 must add neither a point
// nor a sound.
TEST_F(DrawTest, AFingerStillDownWhenTheRunEndsDrawsNothingAfterIt) {
    draw->waypoints.resize(1);  // the box at x = -3
    engine::Task<> run = Run(*draw);
    Down(-3, 0, 1);
    Move(-3.2f, 0, 1);
    Down(0, 0, 2);
    Up(-3.2f, 0, 1);  // judges the stroke through the box: solved
    Step();
    ASSERT_TRUE(run.IsSucceeded());
    const size_t plays = sounds->played.size();
    Move(2, 0, 2);
    Move(3, 0, 2);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(sounds->played.size(), plays);
}

}  // namespace
}  // namespace test
