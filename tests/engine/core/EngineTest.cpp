/*
 * Checks the engine's frame loop and the core services around it. The loop tests create a local
 * Engine, which is current while it lives, step it by chosen times and read the results from Time,
 * from hooks or from a counting component. They cover time scale, stage order, fixed steps, posted
 * work and nesting. The remaining tests cover random numbers, dates and the clock, log capture and
 * opened URLs, and need no engine of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(EngineTest, TimeScaleChangesApplyFromTheNextFrame) {
    Engine engine;
    engine.Step(0.25f);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    int hook = engine.AddStageHook(FrameStage::Update, [] { Time::SetTimeScale(0); });
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f) << "scale read at the frame's start";
    engine.RemoveStageHook(hook);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    // Scaled time is 0.25 + 0.25 + 0, while unscaled time counts all three frames.
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.75f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.75f);
}

TEST(EngineTest, StagesRunInFrameOrderAndPostedWorkRunsAtTheQueueStage) {
    Engine engine;
    std::vector<int> order;
    // Hooks are added last stage first, so running them in order of registration would fail the
    // test.
    for (int s = kFrameStageCount - 1; s >= 0; --s)
        engine.AddStageHook(static_cast<FrameStage>(s), [&order, s] { order.push_back(s); });
    engine.Post([&] { order.push_back(100); });
    engine.Step(Engine::kFixedDeltaTime);  // one fixed step, so every stage runs once
    // Posted work runs after the hook of stage 0 and before that of stage 1.
    std::vector<int> expected{0, 100};
    for (int s = 1; s < kFrameStageCount; ++s) expected.push_back(s);
    EXPECT_EQ(order, expected);
}

namespace {
// Counts its fixed steps and notes whether one came before Start().
class FixedCounter : public Behaviour {
public:
    int steps = 0;
    bool started = false;
    bool stepBeforeStart = false;
    void Start() override { started = true; }
    void FixedUpdate() override {
        if (!started) stepBeforeStart = true;
        ++steps;
    }
};
}  // namespace

TEST(EngineTest, FixedStepsFollowTheScaledTimeWithACapAndNoneWhileTimeStands) {
    Engine engine;
    auto* counter = GameObject::Create("fixed")->AddComponent<FixedCounter>();
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
        int before = counter->steps;
        engine.Step(0.05f);
        perFrame.push_back(counter->steps - before);
        EXPECT_EQ(engine.fixedStepsLastFrame(), perFrame.back());
    }
    // With a fixed step of 0.02 s, a frame of 0.05 s takes 2 steps and leaves 0.01 s; the next has
    // 0.06 s and takes 3.
    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_FALSE(counter->stepBeforeStart);

    Time::SetTimeScale(0);
    engine.StepFrames(10, 0.05f);
    EXPECT_EQ(counter->steps, 10) << "no step at time scale 0";

    Time::SetTimeScale(1);
    engine.Step(1.0f);
    // A whole second would need 50 steps, so the cap applies; the rest must not carry over into
    // the next frame.
    EXPECT_EQ(engine.fixedStepsLastFrame(), Engine::kMaxFixedStepsPerFrame);
    engine.Step(Engine::kFixedDeltaTime);
    EXPECT_EQ(engine.fixedStepsLastFrame(), 1) << "the backlog of a stall is dropped";

    Time::SetTimeScale(2);
    engine.Step(0.02f);  // the scale applies from this frame's start
    // 0.02 s at scale 2 is 0.04 s, or two steps.
    EXPECT_EQ(engine.fixedStepsLastFrame(), 2);

    counter->SetEnabled(false);
    engine.Step(0.1f);
    // The engine goes on taking fixed steps while the component is disabled; only the component's
    // own count stands still.
    EXPECT_EQ(engine.fixedStepsLastFrame(), Engine::kMaxFixedStepsPerFrame);
    int kept = counter->steps;
    engine.Step(0.1f);
    EXPECT_EQ(counter->steps, kept) << "a disabled component takes no step";
}

TEST(EngineTest, APostedCallbackOfAnOwnerDestroyedBeforeTheQueueRunsIsDropped) {
    Engine engine;
    GameObject* gone = GameObject::Create("gone");
    GameObject* going = GameObject::Create("going");
    GameObject* stays = GameObject::Create("stays");
    std::vector<std::string> ran;
    engine.Post([&] { ran.push_back("gone"); }, gone);
    engine.Post([&] { ran.push_back("going"); }, going);
    engine.Post([&] { ran.push_back("stays"); }, stays);
    engine.Post([&] { ran.push_back("nobody"); }, nullptr);
    Object::Destroy(gone);
    // Carries out the destruction now, so the callback owned by "gone" is dropped. "going" is only
    // marked when the queue runs, so its callback still runs.
    engine.FlushDestroyed();
    Object::Destroy(going);  // destroyed at the end of the frame, after the queue
    engine.Step(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"going", "stays", "nobody"}));
}

// The newest engine is current, and its destruction makes the outer one current again.
TEST(EngineTest, EnginesNestAsCurrent) {
    Engine outer;
    {
        Engine inner;
        EXPECT_EQ(&Engine::Current(), &inner);
    }
    EXPECT_EQ(&Engine::Current(), &outer);
}

TEST(EngineTest, RandomRangesHonourTheirBounds) {
    Random::InitState(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, while the float range below may return it.
        // An empty integer range, such as (5, 5), gives its lower bound.
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawMin |= v == 3;
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    // The same seed must replay the same sequence.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(EngineTest, DateTimeCivilRoundTripAndSpans) {
    struct Case {
        int y, m, d, h, mi, s;
    };
    // The cases include both ends of the year range, a leap day and dates on either side of 1970.
    for (Case c : {Case{1, 1, 1, 0, 0, 0}, Case{2024, 2, 29, 23, 59, 59}, Case{1970, 1, 1, 0, 0, 0},
                   Case{2026, 12, 31, 12, 0, 1}, Case{9999, 12, 31, 23, 59, 59}}) {
        DateTime t(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    // 2023 is not a leap year, so the constructor must refuse the date rather than roll it over to
    // March.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    DateTime a(2026, 12, 27, 10), b(2026, 12, 28, 10);
    EXPECT_DOUBLE_EQ((b - a).TotalHours(), 24.0);
    EXPECT_EQ(DateTime(2026, 12, 27).DayOfWeek(), 0);  // a Sunday
    // The clock is fixed at 10:00, so advancing two hours gives exactly 12.
    Clock::SetFixed(a);
    Clock::Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(Clock::Now().Hour(), 12);
}

TEST(EngineTest, LogCaptureTakesLinesOffTheDefaultSink) {
    // Must be created before the lines are logged; the text given to Contains may be just part of
    // a line.
    LogCapture capture;
    Log::Warning("careful");
    Log::Error("broken");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "broken"), 1);
    EXPECT_TRUE(capture.Contains("care"));
}

TEST(EngineTest, OpenUrlIsRecorded) {
    // The list is static and shared by the whole process, so entries from earlier calls are
    // cleared first.
    Application::ClearOpenedUrls();
    Application::OpenURL("market://details?id=x");
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_EQ(Application::openedUrls()[0], "market://details?id=x");
}
