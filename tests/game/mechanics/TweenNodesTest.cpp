/*
 * Runs the tweening nodes for fades, moves, scales, rotations, fills, paths and arcs, and checks
 * both the value reached and the moment the returned task ends. Tests call Run, and Init where a
 * node prepares something there, then advance the engine in frames of 0.25 s, so a 1 s tween is a
 * quarter further on after each. A task that waits is polled once per frame, which is why several
 * tests step one frame beyond the tween's length. Cancelling, disabling, destroying, killing and
 * running again are the ways a tween is cut short, and each leaves the value and the task in its
 * own state.
 */
#include "NodeFixture.h"
#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "game/mechanics/FlowTweenNodes.h"
#include "game/mechanics/TweenNodes.h"

namespace test {
namespace {

// Shared by the path and arc fixtures further down, which add builders for their own nodes on top
// of these helpers.
class TweenNodesTest : public NodeTest {
protected:
    // The object has no parent, so its world and local positions are the same until a test
    // attaches it to something.
    engine::Transform* Object(const std::string& name, engine::Vector3 at = {}) {
        auto* t = engine::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    engine::SpriteRenderer* Sprite(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
    }
    // Compares each axis separately with a small tolerance, because tweened values gather rounding
    // errors over the frames.
    static void ExpectNear(engine::Vector3 expected, engine::Vector3 actual, float eps = 1e-4f) {
        EXPECT_NEAR(expected.x, actual.x, eps);
        EXPECT_NEAR(expected.y, actual.y, eps);
        EXPECT_NEAR(expected.z, actual.z, eps);
    }
    // Counts all the routines in the scheduler, not those of one node. A test can use it to show
    // that a replaced or finished pass has really gone.
    int Routines() { return engine.Get<engine::RoutineScheduler>().RunningCount(); }
};

// ---- fades and the scale ----

TEST_F(TweenNodesTest, FadeWithoutWaitCompletesInItsFrameAndGoesOnFading) {
    auto* fade = Make<Tweening::DOFade>("fade");
    fade->sprite = Sprite("night");
    fade->duration = 1;
    // The task is finished before any frame has passed, while the tween lives on in the engine:
    // alpha goes from 1 to 0.5 after two frames and to 0 after four.
    EXPECT_TRUE(fade->Run(source.Token()).IsSucceeded());
    Step(2);
    EXPECT_FLOAT_EQ(fade->sprite->color.a, 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(fade->sprite->color.a, 0);
}

// Two runs of one node must not write the same alpha, so the second kills the first's tween. The
// first task then has to end as well, or its caller would wait for a tween that no longer exists.
TEST_F(TweenNodesTest, ARerunKillsTheFirstFadeAndEndsItsWait) {
    auto* fade = Make<Tweening::DoFadeImage>("fade");
    fade->image = engine::GameObject::Create("img")->AddComponent<engine::Image>();
    fade->duration = 1;
    fade->waitCompleted = true;
    engine::Task<> first = fade->Run(source.Token());
    Step(2);
    fade->fadeValue = 1;  // back up from where the first one stopped
    engine::Task<> second = fade->Run(source.Token());
    // The kill happens inside the second Run, but the first task notices it at its next poll, one
    // frame later.
    EXPECT_FALSE(first.IsCompleted());
    Step();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_FALSE(second.IsCompleted());
    // The second fade starts from the 0.5 left by the first and heads for 1 over a whole second,
    // so one frame adds a quarter of the remaining half: 0.625.
    EXPECT_FLOAT_EQ(fade->image->color.a, 0.5f + 0.5f * 0.25f);
}

TEST_F(TweenNodesTest, DisablingAFadeNodeKillsItsFades) {
    auto* one = Make<Tweening::DOFade>("one");
    one->sprite = Sprite("a");
    one->duration = 1;
    auto* many = Make<Tweening::DoFadeMultiSprites>("many");
    many->sprites = {Sprite("b"), Sprite("c")};
    many->duration = 1;
    one->Run(source.Token()).GetResult();
    many->Run(source.Token()).GetResult();
    Step();
    // One node is disabled as a component and the other through its object; both ways must stop
    // the tweens. After one frame alpha is 0.75, and the four frames that follow would otherwise
    // have brought it to 0.
    one->SetEnabled(false);
    many->gameObject()->SetActive(false);
    Step(4);
    EXPECT_FLOAT_EQ(one->sprite->color.a, 0.75f);
    for (auto& s : many->sprites) EXPECT_FLOAT_EQ(s->color.a, 0.75f);
}

// The wait is a matter of time, not of the sprites' tweens, so an empty list still takes the full
// second: three frames are too few and the fourth ends it.
TEST_F(TweenNodesTest, MultiFadeWaitsItsDurationEvenWithNoSpritesAndEndsWithTheToken) {
    auto* many = Make<Tweening::DoFadeMultiSprites>("many");
    many->duration = 1;
    many->waitCompleted = true;
    engine::Task<> run = many->Run(source.Token());
    Step(3);
    EXPECT_FALSE(run.IsCompleted());
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(many->IsCompletedRun());

    run = many->Run(source.Token());
    Step();
    // Cancelling ends the task normally instead of with an exception. IsCompletedRun, true after
    // the run before, is what tells a finished run from one that was cut short.
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(many->IsCompletedRun());
}

TEST_F(TweenNodesTest, ScaleIgnoresTheLevelsCancellation) {
    auto* scale = Make<Tweening::Scale>("scale");
    scale->source = Object("flower");
    scale->scaleTarget = {2, 2, 2};
    scale->scaleDuration = 0.5f;
    engine::Task<> run = scale->Run(source.Token());
    // The token is cancelled before the first frame, and yet the 0.5 s scale goes through to its
    // target. A caller cannot use the token to stop this node early.
    source.Cancel();
    Step();
    EXPECT_FALSE(run.IsCompleted());
    Step(2);
    EXPECT_TRUE(run.IsSucceeded());
    ExpectNear({2, 2, 2}, scale->source->localScale());
}

// ---- frame-by-frame moves ----

TEST_F(TweenNodesTest, LocalMoveGoesLinearlyInFrameTimeAndLandsOnTheTarget) {
    // The frame length and the x expected after each frame of that length, on a way of 100 units
    // in 1 s.
    struct Case {
        float frame;
        std::vector<float> xs;
    };
    // With frames of 0.4 s the third would reach 1.2 s; progress is held at 1, so x ends on 100
    // and not on 120. The list is compared exactly, without a tolerance.
    for (const Case& c : {Case{0.25f, {25, 50, 75, 100}}, Case{0.4f, {40, 80, 100}}}) {
        SCOPED_TRACE(c.frame);
        auto* move = Make<Tweening::LocalMove>("move");
        move->source = Object("frog");
        move->target = Object("stone", {100, 0, 0});
        move->duration = 1;
        engine::Task<> run = move->Run(source.Token());
        std::vector<float> xs;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            engine.Step(c.frame);
            xs.push_back(move->source->localPosition().x);
        }
        EXPECT_EQ(xs, c.xs);
        // The position is already on the target after the loop; this further frame gives the run
        // time to end.
        engine.Step(c.frame);
        EXPECT_TRUE(run.IsSucceeded());
    }
}

TEST_F(TweenNodesTest, ADynamicTargetIsReadOneFrameBeforeTheEnd) {
    auto* move = Make<Tweening::LocalMove>("move");
    move->source = Object("bird");
    move->target = Object("cloud", {4, 0, 0});
    move->duration = 1;
    move->dynamicTarget = true;
    engine::Task<> run = move->Run(source.Token());
    Step(2);
    move->target->SetPosition({8, 0, 0});  // read at the end of the third frame's step
    Step();
    move->target->SetPosition({20, 0, 0});  // too late: the last frame only waits and moves
    Step(2);
    EXPECT_TRUE(run.IsSucceeded());
    // Neither the 4 read at the start nor the 20 set during the last frames: the move ends on the
    // value seen at the end of the third frame.
    ExpectNear({8, 0, 0}, move->source->position());
}

TEST_F(TweenNodesTest, NoDurationCompletesAtTheFirstPollUnmovedEvenWhenLooping) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        // The duration keeps its default. The move then neither jumps to the target nor divides
        // the way into frames, and the source stays at (1, 1, 0).
        auto* move = Make<Tweening::Move>("move");
        move->source = Object("frog", {1, 1, 0});
        move->target = Object("stone", {5, 0, 0});
        move->loop = loop;
        engine::Task<> run = move->Run(source.Token());
        Step();
        EXPECT_TRUE(run.IsSucceeded());
        ExpectNear({1, 1, 0}, move->source->position());
        EXPECT_EQ(Routines(), 0);  // no pass after pass in one frame
    }
}

TEST_F(TweenNodesTest, ALoopingMoveReturnsToTheStartAndANewRunStopsTheOldPasses) {
    auto* move = Make<Tweening::Move>("move");
    move->source = Object("cart");
    move->target = Object("end", {1, 0, 0});
    move->duration = 0.5f;
    // A pass takes two frames. The task covers the first pass, while the routine carries on with
    // the next from the original start, so the third frame finds x at 0.5 again.
    move->loop = true;
    engine::Task<> run = move->Run(source.Token());
    Step(3);  // the first pass ends, the run with it; the next pass begins again
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(Routines(), 1);
    ExpectNear({0.5f, 0, 0}, move->source->position());

    move->target->SetPosition({0, 4, 0});
    // Running again while a loop is still going has to replace its routine. With two of them
    // alive, the old target and the new one would pull at the same position.
    run = move->Run(source.Token());
    EXPECT_EQ(Routines(), 1);  // the earlier passes stopped: one writer of the position
    Step(2);
    ExpectNear({0, 4, 0}, move->source->position());
}

TEST_F(TweenNodesTest, DisablingLocalMoveStopsItsPassAndTheRunWaitsForTheToken) {
    auto* move = Make<Tweening::LocalMove>("move");
    move->source = Object("frog");
    move->target = Object("stone", {4, 0, 0});
    move->duration = 1;
    engine::Task<> run = move->Run(source.Token());
    Step();
    // After one frame x is 1, a quarter of the 4 units, and it stays there. The task is not ended
    // by the disabling: its pass can no longer finish, so it waits until the token is cancelled.
    move->SetEnabled(false);
    Step(6);
    ExpectNear({1, 0, 0}, move->source->position());
    EXPECT_FALSE(run.IsCompleted());
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

// ---- flow tweens ----

TEST_F(TweenNodesTest, DOKillEndsAWaitingMoveInPlaceOrAtItsEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        auto* move = Make<Flow::Tweening::DOMove>("move");
        move->obj = Object("bus");
        move->useVector3 = true;
        move->target = {4, 0, 0};
        move->duration = 1;
        move->waitCompleted = true;
        auto* fade = Make<Tweening::DOFade>("fade");
        // The renderer sits on the very object whose move is killed, so the test shows that tweens
        // are matched by the component they act on. Three frames bring alpha to 0.25.
        fade->sprite = move->obj->gameObject()->AddComponent<engine::SpriteRenderer>();
        fade->duration = 1;
        auto* kill = Make<Flow::Tweening::DOKill>("kill");
        kill->source = move->obj;
        kill->forceComplete = complete;

        engine::Task<> run = move->Run(source.Token());
        fade->Run(source.Token()).GetResult();
        Step(2);
        EXPECT_TRUE(kill->Run(source.Token()).IsSucceeded());
        Step();
        EXPECT_TRUE(run.IsSucceeded());
        ExpectNear({complete ? 4.0f : 2.0f, 0, 0}, move->obj->position());
        // The fade belongs to the renderer, not the transform: it goes on.
        EXPECT_FLOAT_EQ(fade->sprite->color.a, 0.25f);
    }
}

TEST_F(TweenNodesTest, DOMoveLocalTakesTheTargetsWorldNumbersAsALocalPosition) {
    auto* parent = Object("parent", {10, 0, 0});
    auto* obj = Object("child");
    // The false keeps the child's local position at zero instead of preserving its place in the
    // world.
    obj->SetParent(parent, false);
    auto* move = Make<Flow::Tweening::DOMove>("move");
    move->obj = obj;
    move->localMove = true;
    // The mark has no parent, so its world position is (1, 2, 0). The child takes these numbers as
    // local ones and ends at x = 11 in the world, since its parent stands at x = 10.
    move->targetTrans = Object("mark", {1, 2, 0});
    move->duration = 0.5f;
    move->Run(source.Token()).GetResult();
    Step(2);
    ExpectNear({1, 2, 0}, obj->localPosition());
}

TEST_F(TweenNodesTest, EndlessScaleEndsOnlyByDOKillOrTheNodesDestruction) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        auto* scale = Make<Flow::Tweening::DOScale>("scale");
        scale->source = Object("flower");
        scale->scaleTarget = {2, 2, 2};
        scale->scaleDuration = 0.5f;
        // A loop count of -1 means no end. Forty frames are 10 s, or twenty passes of half a
        // second, and the run is still waiting after them.
        scale->loops = -1;
        scale->loopType = engine::LoopType::Yoyo;
        scale->waitForCompletion = true;
        engine::Task<> run = scale->Run(source.Token());
        Step(40);
        EXPECT_FALSE(run.IsCompleted());
        if (destroy) {
            // The scaled flower is a separate object and survives; it is the destruction of the
            // node that has to release the waiting run.
            engine::Object::Destroy(scale->gameObject());
        } else {
            auto* kill = Make<Flow::Tweening::DOKill>("kill");
            kill->source = scale->source;
            kill->Run(source.Token()).GetResult();
        }
        Step(2);
        EXPECT_TRUE(run.IsSucceeded());
    }
}

TEST_F(TweenNodesTest, RotateYoyoTwiceTurnsThereAndBack) {
    auto* rotate = Make<Flow::Tweening::DORotate>("rotate");
    rotate->obj = Object("windmill");
    rotate->target = {0, 0, 90};
    rotate->duration = 0.5f;
    // Two loops of a yoyo are one turn there and one back: 90 degrees after 0.5 s and the starting
    // rotation after 1 s, with one more frame for the run to end.
    rotate->loops = 2;
    rotate->loopType = engine::LoopType::Yoyo;
    rotate->waitCompleted = true;
    engine::Task<> run = rotate->Run(source.Token());
    Step(2);
    EXPECT_NEAR(rotate->obj->eulerAngles().z, 90, 1e-3f);
    Step(3);
    EXPECT_TRUE(run.IsSucceeded());
    // Compared as an angle between rotations, because a turn just short of zero can read as nearly
    // 360 in Euler angles.
    EXPECT_NEAR(engine::Quaternion::Angle(rotate->obj->rotation(), engine::Quaternion::identity()),
                0, 1e-3f);
}

TEST_F(TweenNodesTest, FillToTwoEasesAllTheWayToFull) {
    auto* fill = Make<Flow::Tweening::DOFillImage>("fill");
    fill->image = engine::GameObject::Create("gauge")->AddComponent<engine::Image>();
    fill->image->SetFillAmount(0);
    // The target is limited to 1 before the tween starts, not while it runs. That is why the gauge
    // is at 0.5 halfway; a tween towards 2 would already be full by then and stand still for the
    // rest.
    fill->fillAmount = 2;
    fill->duration = 1;
    fill->waitForCompletion = true;
    engine::Task<> run = fill->Run(source.Token());
    Step(2);
    EXPECT_FLOAT_EQ(fill->image->GetFillAmount(), 0.5f);
    Step(3);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FLOAT_EQ(fill->image->GetFillAmount(), 1);
}

class PathTest : public TweenNodesTest {
protected:
    // Each waypoint is an object of its own, so a test can move it after the path has been built.
    // The travelling object starts at the origin and takes 1 s for the whole path.
    Flow::Tweening::DoPath* Path(std::vector<engine::Vector3> points) {
        auto* path = Make<Flow::Tweening::DoPath>("path");
        path->target = Object("bird");
        for (size_t i = 0; i < points.size(); ++i)
            path->waypoints.emplace_back(Object("p" + std::to_string(i), points[i]));
        path->duration = 1;
        path->waitForCompletion = true;
        return path;
    }
};

// Run reads the first waypoint's present position to place the target, but the path itself keeps
// the points from Init. The way therefore leads from -2 to the old start at 0 and on to the old
// end at 2.
TEST_F(PathTest, AMovedFirstWaypointPlacesTheTargetThereAndTheOldPathIsJoined) {
    auto* path = Path({{0, 0, 0}, {2, 0, 0}});
    path->setTargetPositionAtFirstWaypoint = true;
    path->Init(source.Token()).GetResult();
    path->waypoints[0]->SetPosition({-2, 0, 0});
    path->waypoints[1]->SetPosition({9, 9, 0});  // the path was built at initialisation
    engine::Task<> run = path->Run(source.Token());
    ExpectNear({-2, 0, 0}, path->target->position());
    Step(2);  // half of the 4 units from -2 through 0 to 2
    ExpectNear({0, 0, 0}, path->target->position());
    Step(3);
    EXPECT_TRUE(run.IsSucceeded());
    ExpectNear({2, 0, 0}, path->target->position());

    // Every run follows the same path.
    path->target->SetPosition({0, 0, 0});
    // Without the placement the target sets out from where it stands. It still ends on (2, 0, 0),
    // so neither the moved waypoints nor the first run changed the stored path.
    path->setTargetPositionAtFirstWaypoint = false;
    run = path->Run(source.Token());
    Step(5);
    EXPECT_TRUE(run.IsSucceeded());
    ExpectNear({2, 0, 0}, path->target->position());
}

TEST_F(PathTest, NoWaypointsMovesNothing) {
    auto* path = Path({});
    // The flag asks for a first waypoint that does not exist, which must leave the target where it
    // is and still let the run end.
    path->setTargetPositionAtFirstWaypoint = true;
    path->target->SetPosition({1, 1, 0});
    path->Init(source.Token()).GetResult();
    engine::Task<> run = path->Run(source.Token());
    Step(6);
    EXPECT_TRUE(run.IsSucceeded());
    ExpectNear({1, 1, 0}, path->target->position());
}

class SlerpTest : public TweenNodesTest {
protected:
    // The centre lies at the origin, so the length of a point's vector is its distance from the
    // centre.
    Flow::Tweening::DoSlerp* Slerp(engine::Vector3 from, engine::Vector3 to) {
        auto* slerp = Make<Flow::Tweening::DoSlerp>("slerp");
        slerp->obj = Object("sun", from);
        slerp->useVector3 = true;
        slerp->target = to;
        slerp->center = Object("centre");
        slerp->duration = 1;
        slerp->waitCompleted = true;
        return slerp;
    }
};

// One point more than the waypoint count is the exact result, as for 1 and 10. For 12 and 50 the
// rounding of floats yields one extra, 14 and 52, so doing this sum in another precision can
// change the counts. Zero and negative counts are treated as 1 and give 2 points.
TEST_F(SlerpTest, PointsAreCountedInSinglePrecisionAndACountBelowOneIsOne) {
    struct Case {
        int waypoints;
        size_t points;
    };
    for (const Case& c : {Case{1, 2}, Case{10, 11}, Case{12, 14}, Case{50, 52}, Case{0, 2},
                          Case{-1, 2}, Case{-7, 2}}) {
        SCOPED_TRACE(c.waypoints);
        auto* slerp = Slerp({1, 0, 0}, {-1, 0, 0});
        slerp->numberOfWaypoints = c.waypoints;
        // Called directly, the positions before the points, so that the points can be examined
        // without a run or a frame.
        slerp->InitPositions();
        slerp->EvaluateSlerpPoints();
        EXPECT_EQ(slerp->points.size(), c.points);
        ExpectNear({1, 0, 0}, slerp->points.front());
        ExpectNear({-1, 0, 0}, slerp->points.back());
    }
}

TEST_F(SlerpTest, ArcsTurnAboutTheCentreAndTheDistanceGrowsLinearly) {
    auto* half = Slerp({1, 0, 0}, {-1, 0, 0});
    engine::Task<> run = half->Run(source.Token());
    // Run has filled the points by the time it returns, before any frame has passed. Start and end
    // are both at distance 1, so the points between them must keep to that circle.
    for (const auto& p : half->points) EXPECT_NEAR(p.magnitude(), 1, 1e-4f);
    // Opposite ends leave the plane of the turn open, so the middle one of the eleven points
    // settles which way round the arc goes.
    ExpectNear({0, 1, 0}, half->points[5]);  // over the top, counter-clockwise in xy
    Step(5);
    EXPECT_TRUE(run.IsSucceeded());
    ExpectNear({-1, 0, 0}, half->obj->position());

    // The distance from the centre goes from 1 to 2 while the direction turns, in equal steps of a
    // tenth: point 5 is 1.5 away.
    auto* spiral = Slerp({1, 0, 0}, {0, 2, 0});
    spiral->InitPositions();
    spiral->EvaluateSlerpPoints();
    for (size_t i = 0; i < spiral->points.size(); ++i)
        EXPECT_NEAR(spiral->points[i].magnitude(), 1 + static_cast<float>(i) / 10, 1e-4f);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// With the flag, Init itself waits for the fade and the later run ends at once. Without it, Init
// is over immediately with alpha still 1, and the run does the fading; alpha ends at 0 either way.
TEST_F(TweenNodesTest, SkeletonFadeOnInitIsPartOfTheInitialisationAndTheRunDoesNothing) {
    for (bool onInit : {true, false}) {
        SCOPED_TRACE(onInit);
        auto* fade = Make<Tweening::DOFadeSpineAnim>("ghost");
        fade->skeletonAnimation =
            engine::GameObject::Create("cat")->AddComponent<engine::SkeletonAnimation>();
        fade->skeletonAnimation->skeletonData = engine::SkeletonData::Create("cat");
        fade->duration = 0.5f;
        fade->fadeOnInit = onInit;
        engine::Task<> init = fade->Init(source.Token());
        EXPECT_EQ(init.IsCompleted(), !onInit);
        // The 0.5 s fade takes two frames, and the third lets the waiting task end. Without the
        // flag these frames must change nothing.
        Step(3);
        EXPECT_TRUE(init.IsSucceeded());
        const float afterInit = fade->skeletonAnimation->skeleton().color.a;
        EXPECT_FLOAT_EQ(afterInit, onInit ? 0.0f : 1.0f);
        engine::Task<> run = fade->Run(source.Token());
        EXPECT_EQ(run.IsCompleted(), onInit);
        Step(3);
        EXPECT_TRUE(run.IsSucceeded());
        EXPECT_FLOAT_EQ(fade->skeletonAnimation->skeleton().color.a, 0);
    }
}

}  // namespace
}  // namespace test
