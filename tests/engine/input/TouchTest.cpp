/*
 * Checks how raw pointer calls become finger events. Pointer calls only queue input; a step of the
 * engine turns it into fingers and sends the events, so each test queues, steps and then looks at
 * a log, a captured value or the finger itself. Some tests feed pointers directly for exact
 * control within a frame, others use driver scripts. Positions are screen pixels, and time comes
 * only from the step length, which makes tap and swipe limits repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/FingerDriver.h"
#include "engine/input/Touch.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

// Writes every event it gets as "<event><index>", e.g. "down0".
struct Recorder {
    std::vector<std::string> log;
    // Handlers keep a pointer to this recorder, so it must stay in place while events can still
    // arrive.
    void Listen() {
        auto rec = [this](const char* what) {
            return
                [this, what](const Finger& f) { log.push_back(what + std::to_string(f.index())); };
        };
        Touch::OnFingerDown().Add(this, rec("down"));
        Touch::OnFingerUpdate().Add(this, rec("update"));
        Touch::OnFingerUp().Add(this, rec("up"));
        Touch::OnFingerTap().Add(this, rec("tap"));
        Touch::OnFingerSwipe().Add(this, rec("swipe"));
    }
    // Hands out the log and leaves it empty, so each check sees only the events since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(TouchTest, EventsOfAFrameGoDownsUpdatesUpsTapsSwipes) {
    Engine engine;
    Recorder rec;
    rec.Listen();
    Touch& touch = Touch::Current();
    touch.PointerDown(7, {100, 100});
    touch.PointerUp(7, {100, 100});  // a tap within one frame
    touch.PointerDown(8, {500, 500});
    engine.Step(kDt);
    // Even a finger that came and went between two steps gets its down, update and up. Pointer 7
    // becomes finger 0 and pointer 8 finger 1, since indices don't follow pointer ids.
    EXPECT_EQ(rec.Take(), (Log{"down0", "down1", "update0", "update1", "up0", "tap0"}));
    engine.Step(kDt);
    EXPECT_EQ(rec.Take(), (Log{"update1"})) << "a still finger is updated every frame";
    touch.PointerMove(8, {700, 500});
    touch.PointerUp(8, {700, 500});
    engine.Step(kDt);
    EXPECT_EQ(rec.Take(), (Log{"update1", "up1", "swipe1"}));
    engine.Step(kDt);
    EXPECT_TRUE(rec.Take().empty());
}

TEST(TouchTest, FingerIndexIsKeptWhenALowerFingerLifts) {
    Engine engine;
    Touch& touch = Touch::Current();
    touch.PointerDown(1, {10, 10});
    touch.PointerDown(2, {20, 20});
    engine.Step(kDt);
    ASSERT_EQ(touch.fingers().size(), 2u);
    EXPECT_EQ(touch.fingers()[1]->index(), 1);
    touch.PointerUp(1, {10, 10});
    engine.Step(kDt);
    ASSERT_EQ(touch.fingers().size(), 1u);
    // The place in the list and the index are different things: the remaining finger moves to
    // place 0 but stays finger 1.
    EXPECT_EQ(touch.fingers()[0]->index(), 1) << "not renumbered";
    EXPECT_EQ(touch.fingers()[0]->screenPosition(), Vector2(20, 20));
    touch.PointerDown(3, {30, 30});
    engine.Step(kDt);
    // The list is ordered by index, so the newcomer stands before the older finger 1.
    EXPECT_EQ(touch.fingers()[0]->index(), 0) << "a new finger takes the lowest free index";
    EXPECT_EQ(touch.fingers()[0]->screenPosition(), Vector2(30, 30));
    touch.PointerDown(4, {40, 40});
    engine.Step(kDt);
    EXPECT_EQ(touch.fingers()[2]->index(), 2);
}

TEST(TouchTest, FingerKeepsItsPositionsDeltasAndAge) {
    Engine engine;
    Touch& touch = Touch::Current();
    std::vector<Vector2> deltas;
    Touch::OnFingerUpdate().Add(&deltas,
                                [&](const Finger& f) { deltas.push_back(f.screenDelta()); });
    touch.MouseDown({100, 200});
    engine.Step(0.1f);
    touch.MouseMove({130, 240});
    engine.Step(0.1f);
    const Finger& f = *touch.fingers()[0];
    EXPECT_EQ(f.startScreenPosition(), Vector2(100, 200));
    EXPECT_EQ(f.lastScreenPosition(), Vector2(100, 200));
    EXPECT_EQ(f.screenPosition(), Vector2(130, 240));
    // Age starts at 0 in the frame of the press, so two steps of 0.1 s make 0.1.
    EXPECT_FLOAT_EQ(f.age(), 0.1f);
    engine.Step(0.1f);
    // The delta covers one frame only: none at the press, (30, 40) with the move, and none again
    // once the finger rests.
    EXPECT_EQ(deltas, (std::vector<Vector2>{{0, 0}, {30, 40}, {0, 0}}));
}

TEST(TouchTest, TapAndSwipeThresholds) {
    struct Case {
        const char* what;
        int holdFrames;  // frames between down and up, at 0.05 s
        Vector2 moveBy;  // before the release
        bool tap, swipe;
    } cases[] = {
        {"quick tap", 1, {0, 0}, true, false},
        {"tap with a little slip", 2, {15, 0}, true, false},
        {"long press", 6, {0, 0}, false, false},
        {"moved too far for a tap", 1, {30, 0}, false, false},
        {"quick flick", 2, {0, -80}, false, true},
        {"slow drag that ends still", 10, {200, 0}, false, false},
    };
    for (const auto& c : cases) {
        // A new Engine for each case keeps earlier taps and finger indices out of the next one, so
        // the finger is always 0.
        Engine engine;
        Recorder rec;
        rec.Listen();
        Touch& touch = Touch::Current();
        touch.PointerDown(1, {500, 500});
        engine.Step(0.05f);
        // The press has had its own step already, so this adds holdFrames - 1 more and the release
        // below takes the last. For the slow drag, the move comes at 0.05 s and the release at 0.5
        // s.
        for (int i = 1; i < c.holdFrames; ++i) {
            // The slow drag moves early, then rests longer than the swipe window.
            if (i == 1) touch.PointerMove(1, Vector2(500, 500) + c.moveBy);
            engine.Step(0.05f);
        }
        // With one frame the loop above never runs, so the move is queued here and shares its
        // frame with the release.
        if (c.holdFrames == 1) touch.PointerMove(1, Vector2(500, 500) + c.moveBy);
        touch.PointerUp(1, Vector2(500, 500) + c.moveBy);
        engine.Step(0.05f);
        Log log = rec.Take();
        EXPECT_EQ(std::count(log.begin(), log.end(), "tap0"), c.tap ? 1 : 0) << c.what;
        EXPECT_EQ(std::count(log.begin(), log.end(), "swipe0"), c.swipe ? 1 : 0) << c.what;
    }
}

TEST(TouchTest, SwipeDeltaAndTapCount) {
    Engine engine;
    Touch& touch = Touch::Current();
    Vector2 swipe;
    std::vector<int> counts;
    Touch::OnFingerSwipe().Add(&swipe, [&](const Finger& f) { swipe = f.swipeScreenDelta(); });
    Touch::OnFingerTap().Add(&counts, [&](const Finger& f) { counts.push_back(f.tapCount()); });
    auto& drv = FingerDriver::Current();
    drv.NewFinger().Down({100, 100}).MoveTo({100, 400}, 3).Up();
    drv.Run(0.05f);
    // Three steps of 0.05 s carry the finger 300 px up, quick enough for a swipe, and it adds no
    // tap to the counts.
    EXPECT_EQ(swipe, Vector2(0, 300));

    // Two quick taps in one place, then one elsewhere, then one after a pause.
    drv.Tap({500, 500});
    drv.Run(0.05f);
    drv.Tap({505, 500});
    drv.Run(0.05f);
    drv.Tap({900, 100});
    drv.Run(0.05f);
    engine.StepFrames(10, 0.05f);
    drv.Tap({900, 100});
    drv.Run(0.05f);
    // The second tap is 5 px from the first and counts on to 2. The third is far away and starts
    // again at 1, and so does the fourth, which is in the same place but half a second later.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1}));
    // A press spread over frames of 0.05 s now lasts too long to be a tap, so no fifth count is
    // expected.
    touch.settings.tapThreshold = 0.01f;
    drv.Tap({100, 100});
    drv.Run(0.05f);
    EXPECT_EQ(counts.size(), 4u) << "settings apply at once";
}

TEST(TouchTest, SwipeDeltaRunsFromTheDownPointThoughOnlyTheEndIsJudged) {
    Engine engine;
    Vector2 swipe, recent;
    int swipes = 0;
    Touch::OnFingerSwipe().Add(&swipe, [&](const Finger& f) {
        swipe = f.swipeScreenDelta();
        recent = f.recentScreenDelta();
        ++swipes;
    });
    // 300 px right over a second, too slow for a swipe, then a flick 80 px up in 0.1 s.
    auto& drv = FingerDriver::Current();
    drv.NewFinger().Down({100, 100}).MoveTo({400, 100}, 20).MoveTo({400, 180}, 2).Up();
    drv.Run(0.05f);
    EXPECT_EQ(swipes, 1);
    // 300 px from the slow part and 80 from the flick, as the delta is measured from the press and
    // not from where the flick began.
    EXPECT_EQ(swipe, Vector2(300, 80));
    // The drag covers 15 px a step, so the 30 px are its last two steps, next to the whole flick
    // of 80.
    EXPECT_EQ(recent, Vector2(30, 80)) << "the flick is judged on the last 0.2 s";

    // The same slow drag without the flick is no swipe, however far it went.
    drv.NewFinger().Down({100, 100}).MoveTo({400, 100}, 20).Hold(5).Up();
    drv.Run(0.05f);
    EXPECT_EQ(swipes, 1);
}

TEST(TouchTest, OverTheInterfaceNowAndAtTheStart) {
    Engine engine;
    Touch& touch = Touch::Current();
    touch.SetGuiTest([](const Vector2& p) { return p.y > 1000; });
    auto& drv = FingerDriver::Current();
    drv.NewFinger().Down({100, 1500}).MoveTo({100, 500}).Hold();
    // Stepping by hand instead of Run stops after the press, while the finger is still over the
    // interface. The script has no Up, so the finger stays down and the reference below stays good
    // for the next frame.
    engine.Step(kDt);
    const Finger& f = *touch.fingers()[0];
    EXPECT_TRUE(f.isOverGui());
    EXPECT_TRUE(f.startedOverGui());
    engine.Step(kDt);
    EXPECT_FALSE(f.isOverGui());
    EXPECT_TRUE(f.startedOverGui());
    touch.SetGuiTest(nullptr);
    // Without a test no point is over the interface, not even one that the old test would have
    // matched.
    EXPECT_FALSE(touch.IsOverGui({0, 2000}));
}

TEST(TouchTest, WorldPointsComeFromTheMainCamera) {
    Engine engine;
    Touch& touch = Touch::Current();
    touch.PointerDown(1, {540, 960});
    engine.Step(kDt);
    const Finger* f = touch.fingers()[0];
    // The camera is looked up when a world point is asked for, so the same finger works as soon as
    // a tagged camera exists.
    EXPECT_THROW(f->GetRay(), MissingReferenceException);

    GameObject* go = GameObject::Create("Main Camera");
    go->tag = Camera::kMainCameraTag;
    go->transform()->SetPosition({2, 3, -10});
    go->AddComponent<Camera>();
    Ray ray = f->GetRay();
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
    EXPECT_EQ(Vector2(ray.origin.x, ray.origin.y), Vector2(2, 3));
    // The finger is at the middle of the screen, so x and y are the camera's own, and z is -10 +
    // -10.
    EXPECT_EQ(f->GetWorldPosition(-10), Vector3(2, 3, -20)) << "depth counts along the view";
    touch.PointerMove(1, {540 + 108, 960 + 192});  // a tenth of the screen each way
    engine.Step(kDt);
    Vector3 d = f->GetWorldDelta(10);
    // A tenth of the height is 1 unit, so the view is 10 high. On a screen of 1080 by 1920 it is
    // 5.625 wide, and a tenth of that is 0.5625.
    EXPECT_NEAR(d.x, 0.5625f, 1e-5f);
    EXPECT_NEAR(d.y, 1.0f, 1e-5f);
    EXPECT_EQ(d.z, 0);
}

TEST(TouchTest, PressesAfterAReleaseInTheSameFrameWaitForTheNext) {
    Engine engine;
    Recorder rec;
    rec.Listen();
    Touch& touch = Touch::Current();
    touch.PointerDown(1, {100, 100});
    touch.PointerUp(1, {100, 100});
    touch.PointerDown(1, {600, 600});
    touch.PointerMove(1, {650, 600});
    engine.Step(kDt);
    // Input after the release is held back, so the first press ends as a clean tap and isn't mixed
    // with the second press of the same pointer.
    EXPECT_EQ(rec.Take(), (Log{"down0", "update0", "up0", "tap0"}));
    engine.Step(kDt);
    // The held press and its move arrive together, so the finger is already at 650 in its first
    // frame. It is finger 0 again because the first one has freed that index.
    EXPECT_EQ(rec.Take(), (Log{"down0", "update0"}));
    EXPECT_EQ(touch.fingers()[0]->screenPosition(), Vector2(650, 600));
}
