/*
 * Checks single tweens through their handles: each test builds one with chained setters, steps the
 * engine in frames of 0.25 s and compares the values and callbacks with ones worked out by hand.
 * Many tests rest on the start value being read at the first update after any delay, so what
 * happens between creation and that update changes the result. A tween ends by completing, by
 * being killed, or with its target, owner or engine, and the tests tell these apart by which
 * callbacks run. Afterwards the handle remains usable but reads as inactive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

// Each case goes from its start to its end in four linear frames. The parent at x = 10 with scale
// 2 keeps world and local values apart: the world move runs from 10 to 14 and stands at 11 after a
// quarter, while the local ones start from 0.
TEST_F(TweenTest, TransformTweensMoveOverTheirDurationAndEndOnTheTarget) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    tr.SetParent(parent->transform(), false);

    struct Case {
        const char* name;
        // Plain function pointers are enough, as the lambdas in the table capture nothing.
        Tween (*make)(Transform&);
        Vector3 (*read)(const Transform&);
        Vector3 quarter, end;
    } cases[] = {
        {"world position",
         [](Transform& t) {
             return Tweens::Move(t, {14, 0, 0}, 1);
         },
         [](const Transform& t) { return t.position(); },
         {11, 0, 0},
         {14, 0, 0}},
        {"local position",
         [](Transform& t) {
             return Tweens::MoveLocal(t, {0, 4, 0}, 1);
         },
         [](const Transform& t) { return t.localPosition(); },
         {0, 1, 0},
         {0, 4, 0}},
        {"local y",
         [](Transform& t) { return Tweens::MoveLocalY(t, -4, 1); },
         [](const Transform& t) { return t.localPosition(); },
         {0, -1, 0},
         {0, -4, 0}},
        {"local scale",
         [](Transform& t) {
             return Tweens::Scale(t, {5, 1, 1}, 1);
         },
         [](const Transform& t) { return t.localScale(); },
         {2, 1, 1},
         {5, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object. The world move leaves it at local x = 2, since (14 - 10) / 2
        // = 2, which would spoil the start of the next case.
        tr.SetLocalPosition({0, 0, 0});
        tr.SetLocalScale({1, 1, 1});
        Tween t = c.make(tr).SetEase(Ease::Linear);
        Step();
        ExpectNear(c.quarter, c.read(tr));
        // Three frames are 0.75 s, so the tween must still be alive here and end with the fourth.
        Step(2);
        EXPECT_TRUE(t.IsActive());
        Step();
        ExpectNear(c.end, c.read(tr));
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, StartValuesAreReadAtTheFirstUpdateNotAtCreation) {
    Tweens::Move(tr, {4, 0, 0}, 1).SetEase(Ease::Linear);
    tr.SetPosition({2, 0, 0});
    // Halfway from 2 to 4 is 3; a start value taken at creation, when x was 0, would give 2
    // instead.
    Step(2);
    ExpectNear({3, 0, 0}, tr.position());
}

TEST_F(TweenTest, EasesOutQuadUnlessTold) {
    Tweens::Move(tr, {4, 0, 0}, 1);
    Step(2);
    ExpectNear({3, 0, 0}, tr.position());  // 1 - (1 - 0.5)^2 of the way
}

TEST_F(TweenTest, ZeroDurationOrZeroDistanceEndsOnTheTargetWithoutNaN) {
    // With scaled time standing still, a tween of duration 0 must complete on its first update
    // without any time passing.
    Time::SetTimeScale(0);
    int completed = 0;
    Tween zero = Tweens::Move(tr, {3, 0, 0}, 0).OnComplete([&] { ++completed; });
    Step();
    ExpectNear({3, 0, 0}, tr.position());
    EXPECT_EQ(1, completed);
    EXPECT_FALSE(zero.IsActive());

    Time::SetTimeScale(1);
    Step();
    // Speed-based with nothing to cover: done at the first update, exactly on the target.
    Tween still = Tweens::Move(tr, {3, 0, 0}, 2).SetSpeedBased();
    Step();
    EXPECT_FALSE(still.IsActive());
    // A move of length 0 over a second: the object stays, and never reads NaN.
    Tween stay = Tweens::Move(tr, {3, 0, 0}, 1).SetEase(Ease::OutElastic);
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_FALSE(std::isnan(tr.position().x));
        ExpectNear({3, 0, 0}, tr.position());
    }
    EXPECT_FALSE(stay.IsActive());
}

// Here the duration argument is a speed of 1 unit per second, so covering 2 units takes 2 s. The
// length depends on the start value, so Duration() is read only after the first update.
TEST_F(TweenTest, SpeedBasedReadsTheDurationAsUnitsPerSecond) {
    Tween t = Tweens::Move(tr, {0, 2, 0}, 1).SetSpeedBased().SetEase(Ease::Linear);
    Step();
    EXPECT_FLOAT_EQ(2.0f, t.Duration());
    ExpectNear({0, 0.25f, 0}, tr.position());
    // Seven frames are 1.75 s of 2, so the tween is still running; the eighth ends it.
    Step(6);
    EXPECT_TRUE(t.IsActive());
    Step();
    EXPECT_FALSE(t.IsActive());
    ExpectNear({0, 2, 0}, tr.position());

    // Rotations: degrees per second.
    Tween turn = Tweens::Rotate(tr, {0, 0, 90}, 90).SetSpeedBased().SetEase(Ease::Linear);
    // 90 degrees at 90 per second take 1 s; the looser tolerance allows for rounding in the angle.
    Step();
    EXPECT_NEAR(1.0f, turn.Duration(), 1e-3f);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesRun) {
    Transform& other = *GameObject::Create("other")->transform();
    Tweens::Move(tr, {4, 0, 0}, 1).SetEase(Ease::Linear);
    Tween unscaled = Tweens::Move(other, {4, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0);
    Step(2);
    ExpectNear({0, 0, 0}, tr.position());
    ExpectNear({2, 0, 0}, other.position());
    Step(2);
    EXPECT_FALSE(unscaled.IsActive());
    Time::SetTimeScale(1);
    // The scaled move picks up from its start: only these two frames count, 0.5 s of 1, and the
    // time spent at scale 0 is not caught up.
    Step(2);
    ExpectNear({2, 0, 0}, tr.position());
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValues) {
    Tween t = Tweens::Move(tr, {4, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        calls.push_back("start");
    });
    Step();
    // Moved during the delay, so the tween has to start from x = 2 and not from 0.
    tr.SetPosition({2, 0, 0});
    EXPECT_TRUE(calls.empty());
    // The second frame uses up the 0.5 s delay exactly: OnStart runs, and the object has not moved
    // yet.
    Step();
    EXPECT_EQ(std::vector<std::string>{"start"}, calls);
    ExpectNear({2, 0, 0}, tr.position());
    Step(2);
    ExpectNear({3, 0, 0}, tr.position());
    // Delay and move together last 1.5 s, which is these six frames.
    Step(2);
    EXPECT_FALSE(t.IsActive());
}

// Each play is 1 s, or four frames of 1 unit each. On the frame where a restart play ends, x
// already shows the start of the next play (0, not 4); only the last play shows its end. Yoyo
// plays meet at the turn, so that frame reads 4. Incremental plays start where the one before
// ended, so three of them reach 12.
TEST_F(TweenTest, LoopTypesGiveTheirValuesPlayByPlay) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> xs;  // after each frame; the tween ends with the last
    } cases[] = {
        {"restart", 2, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 4}},
        {"yoyo back to the start", 2, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0}},
        {"yoyo odd count ends at the end", 3, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}},
        {"incremental grows each play",
         3,
         LoopType::Incremental,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"zero loops count as one", 0, LoopType::Yoyo, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tr.SetPosition({0, 0, 0});
        int steps = 0;
        Tween t = Tweens::Move(tr, {4, 0, 0}, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; });
        for (size_t f = 0; f < c.xs.size(); ++f) {
            // Checked before each step, so a tween that ends a frame early fails here with the
            // frame's index.
            EXPECT_TRUE(t.IsActive()) << f;
            Step();
            EXPECT_NEAR(c.xs[f], tr.position().x, 1e-4f) << "frame " << f + 1;
        }
        EXPECT_FALSE(t.IsActive());
        // OnStepComplete runs once for each play, the last one included, and a loop count of 0
        // still plays once.
        EXPECT_EQ(std::max(1, c.loops), steps);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilTold) {
    int completed = 0;
    Tween t = Tweens::Move(tr, {4, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { ++completed; });
    // 41 frames are 10.25 s: ten plays are over, and the eleventh runs forward again and is a
    // quarter of the way, at x = 1.
    Step(41);
    EXPECT_TRUE(t.IsPlaying());
    ExpectNear({1, 0, 0}, tr.position());
    // Completing an endless tween ends the play under way: this one runs forward.
    t.Complete();
    ExpectNear({4, 0, 0}, tr.position());
    EXPECT_EQ(1, completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeFromAndSnapping) {
    tr.SetPosition({1, 0, 0});
    // Relative adds the target to the start value: (1, 0, 0) + (2, 1, 0) = (3, 1, 0).
    Tweens::Move(tr, {2, 1, 0}, 1).SetRelative();
    Step(4);
    ExpectNear({3, 1, 0}, tr.position());

    tr.SetPosition({1, 0, 0});
    // SetFrom swaps the ends: the object starts at 5 and comes back to where it was, so a quarter
    // of the way is 5 - 1 = 4.
    Tweens::Move(tr, {5, 0, 0}, 1).SetFrom().SetEase(Ease::Linear);
    Step();
    ExpectNear({4, 0, 0}, tr.position());
    Step(3);
    ExpectNear({1, 0, 0}, tr.position());

    tr.SetPosition({0, 0, 0});
    // The unsnapped values are 0.7, 1.4, 2.1 and 2.8, which round to 1, 1, 2 and 3. The end is
    // rounded too, so the object stops at 3 and not at 2.8.
    Tweens::Move(tr, {2.8f, 0, 0}, 1).SetEase(Ease::Linear).SetSnapping();
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Step();
        xs.push_back(tr.position().x);
    }
    EXPECT_EQ((std::vector<float>{1, 1, 2, 3}), xs);
}

TEST_F(TweenTest, CallbacksRunInOrder) {
    auto log = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    // Declared before it is assigned because the callbacks below capture it by reference; they run
    // only in Step, when it holds the tween.
    Tween t;
    t = Tweens::Move(tr, {4, 0, 0}, 0.5f)
            .SetLoops(2)
            .OnStart(log("start"))
            .OnUpdate(log("update"))
            .OnStepComplete(log("step"))
            .OnComplete([&] { calls.push_back(t.IsComplete() ? "complete" : "not complete"); })
            .OnKill([&] { calls.push_back(t.IsActive() ? "kill while active" : "kill"); });
    // Four frames cover both plays of 0.5 s; the fifth shows that nothing runs after the end.
    // OnStart runs once and not for each play, and "step" follows the update of the frame that
    // ends a play. In OnComplete the tween still reads as complete, while in OnKill it is already
    // inactive.
    Step(5);
    EXPECT_EQ((std::vector<std::string>{"start", "update", "update", "step", "update", "update",
                                        "step", "complete", "kill"}),
              calls);
    EXPECT_FALSE(t.IsComplete());  // released once its callbacks have run
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    auto log = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    Tween t = Tweens::Move(tr, {4, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .OnComplete(log("complete"))
                  .OnKill(log("kill"));
    Step(2);
    // A plain kill runs OnKill but not OnComplete and leaves the object where it is, at x = 2.
    t.Kill();
    t.Kill();  // a second kill does nothing
    Step();
    ExpectNear({2, 0, 0}, tr.position());
    EXPECT_EQ(std::vector<std::string>{"kill"}, calls);
    EXPECT_FALSE(t.IsActive());

    calls.clear();
    Tween k = Tweens::Move(tr, {0, 4, 0}, 1).OnComplete(log("complete")).OnKill(log("kill"));
    Step();
    // Kill(true) completes first, so the object jumps to the target and OnComplete runs before
    // OnKill.
    k.Kill(true);
    ExpectNear({0, 4, 0}, tr.position());
    EXPECT_EQ((std::vector<std::string>{"complete", "kill"}), calls);

    // Completing a tween that never updated reads its start values first.
    tr.SetPosition({1, 0, 0});
    Tweens::Move(tr, {2, 0, 0}, 1).SetRelative().Complete();
    ExpectNear({3, 0, 0}, tr.position());
}

// Kills the tween from each of its callbacks in turn. Whatever the place, OnKill has to run
// exactly once and last, with no later callback of the same tween.
TEST_F(TweenTest, ATweenKilledFromItsOwnCallbackRunsNothingMore) {
    enum Where { InStart, InUpdate, InStepComplete, InComplete };
    for (Where where : {InStart, InUpdate, InStepComplete, InComplete}) {
        SCOPED_TRACE(where);
        calls.clear();
        tr.SetPosition({0, 0, 0});
        Tween t;
        auto killHere = [&](Where w, const char* name) {
            // `w` and `name` are copied because they are parameters of killHere and are gone by
            // the time the callback runs; the rest lives until the end of the round.
            return [&, w, name] {
                calls.push_back(name);
                if (w == where) {
                    t.Kill();
                    // The freed record may be reused at once; the dying tween must not notice.
                    Tweens::Move(tr, {9, 9, 9}, 5).SetLoops(3);
                }
            };
        };
        t = Tweens::Move(tr, {4, 0, 0}, 0.25f)
                .SetLoops(2)
                .OnStart(killHere(InStart, "start"))
                .OnUpdate(killHere(InUpdate, "update"))
                .OnStepComplete(killHere(InStepComplete, "step"))
                .OnComplete(killHere(InComplete, "complete"))
                .OnKill([&] { calls.push_back("kill"); });
        // The tween has two plays of one frame each, so OnComplete is reached in the second frame
        // and the third shows that nothing follows.
        Step(3);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(1, std::count(calls.begin(), calls.end(), "kill"));
        EXPECT_EQ("kill", calls.back());
        EXPECT_EQ(1, manager().ActiveCount());  // the tween made inside the callback
        // Ends the tween made in the callback, which would otherwise go on moving `tr` and be
        // counted in the next round.
        manager().KillTweensOf(&tr);
    }
}

// Losing the target is not a kill: neither OnComplete nor OnKill runs. Six frames are stepped in
// all, more than the 1 s of the move, so a tween that lived on would have completed and shown up
// in `calls`.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesWithoutCallbacks) {
    struct Watcher : Behaviour {
        int* updates = nullptr;
        void Bump() { ++*updates; }
    };
    int updates = 0;
    auto* w = go->AddComponent<Watcher>();
    w->updates = &updates;
    Tween t = Tweens::Move(tr, {4, 0, 0}, 1)
                  .OnUpdate([w] { w->Bump(); })  // would touch freed memory if it ran late
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    Step();
    Object::Destroy(go);
    Step();  // the object goes at the frame's end; the tween still moved it this frame
    EXPECT_EQ(2, updates);
    Step(4);
    EXPECT_EQ(2, updates);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(0, manager().ActiveCount());
}

// With no target given, the owner alone decides how long the tween lives. Four frames would have
// been enough for the value to reach 1, so staying below 1 shows that the tween stopped early.
TEST_F(TweenTest, ATweenDiesWithItsOwner) {
    GameObject* owner = GameObject::Create("owner");
    float value = 0;
    Tween t = Tweens::To<float>(
                  nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                  .SetOwner(owner)
                  .OnKill([&] { calls.push_back("kill"); });
    Step();
    float reached = value;
    Object::Destroy(owner);
    Step(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_LT(value, 1.0f);
    EXPECT_GT(value, reached);  // the frame of the destruction still ran
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, KillTweensOfStopsOrCompletesTheTargetsTweens) {
    Transform& other = *GameObject::Create("other")->transform();
    Tween move = Tweens::Move(tr, {4, 0, 0}, 1);
    Tween scale = Tweens::Scale(tr, {2, 2, 2}, 1).OnComplete([&] { calls.push_back("scaled"); });
    Tween away = Tweens::Move(other, {4, 0, 0}, 1);
    Step();
    // Passing true completes the tweens instead of just stopping them, and the return value counts
    // the tweens ended. Both kinds on `tr` are hit, the move and the scale, while the tween on
    // `other` goes on.
    EXPECT_EQ(2, Tweens::KillTweensOf(&tr, true));
    ExpectNear({4, 0, 0}, tr.position());
    ExpectNear({2, 2, 2}, tr.localScale());
    EXPECT_EQ(std::vector<std::string>{"scaled"}, calls);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(away.IsActive());
    EXPECT_EQ(0, Tweens::KillTweensOf(&tr));
    EXPECT_EQ(1, Tweens::KillTweensOf(&other));
    Vector3 stopped = other.position();
    // `other` was stopped without completing, so one more frame must leave it where it was.
    Step();
    ExpectNear(stopped, other.position());
}

// The setters write to locals captured by reference, so these must live as long as the tweens do.
// After two frames each value is halfway: 3 between 2 and 4, (2, 4) on the way to (4, 8), and mid
// grey between white and black with alpha still 1.
TEST_F(TweenTest, AnyValueThroughAGetterAndASetter) {
    float f = 2;
    Vector2 v{0, 0};
    Color c = Color::white();
    Tweens::To<float>(
        nullptr, [&] { return f; }, [&](float x) { f = x; }, 4, 1)
        .SetEase(Ease::Linear);
    Tweens::To<Vector2>(
        go, [&] { return v; }, [&](Vector2 x) { v = x; }, Vector2{4, 8}, 1)
        .SetEase(Ease::Linear);
    Tweens::To<Color>(
        go, [&] { return c; }, [&](Color x) { c = x; }, Color::black(), 1)
        .SetEase(Ease::Linear);
    Step(2);
    EXPECT_FLOAT_EQ(3.0f, f);
    EXPECT_EQ(Vector2(2, 4), v);
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1), c);

    // Alpha: red, green and blue are whatever they are at each step.
    Color sprite{1, 1, 1, 1};
    Tweens::Alpha(
        go, [&] { return sprite; }, [&](Color x) { sprite = x; }, 0, 1)
        .SetEase(Ease::Linear);
    Step();
    // Changed between two steps to show that the tween writes alpha only: red stays 0.2 while
    // alpha goes on to 0.5.
    sprite.r = 0.2f;
    Step();
    EXPECT_EQ(Color(0.2f, 1, 1, 0.5f), sprite);
    Step(2);
    EXPECT_FLOAT_EQ(0.0f, sprite.a);

    // A missing getter is refused by To itself, before any frame runs.
    EXPECT_THROW(Tweens::To<float>(
                     nullptr, nullptr, [](float) {}, 1, 1),
                 std::invalid_argument);
}

// A tween paused before its first update has not read its start yet, so it takes x = 2 when it
// plays and is at 3 halfway to 4. A pause later on just holds the value.
TEST_F(TweenTest, APausedTweenStartsFromWhereTheObjectIsWhenItPlays) {
    Tween t = Tweens::Move(tr, {4, 0, 0}, 1).SetEase(Ease::Linear);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Step(2);
    tr.SetPosition({2, 0, 0});
    t.Play();
    Step(2);
    ExpectNear({3, 0, 0}, tr.position());
    t.Pause();
    Step(4);
    ExpectNear({3, 0, 0}, tr.position());
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndEndsOnlyItsTween) {
    LogCapture log;
    Transform& other = *GameObject::Create("other")->transform();
    // The exception must not leave the tween update: it is logged once, `bad` ends, and `good`
    // goes on in the same frame.
    Tween bad = Tweens::Move(tr, {4, 0, 0}, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    Tween good = Tweens::Move(other, {4, 0, 0}, 1);
    Step();
    EXPECT_EQ(1, log.Count(LogLevel::Error, "boom"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
}

TEST_F(TweenTest, AHandleOutlivingItsEngineReadsAsGone) {
    // Declared outside the block so that the handle outlives the inner engine, while the fixture's
    // own engine runs on.
    Tween t;
    {
        Engine inner;
        Transform& moving = *GameObject::Create("inner")->transform();
        t = Tweens::Move(moving, {1, 0, 0}, 1);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Calls on a handle whose tween is gone do nothing, chained setters included, and the duration
    // reads 0.
    t.Kill();
    t.SetEase(Ease::InQuad).OnComplete([] {});
    EXPECT_FLOAT_EQ(0.0f, t.Duration());
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(TweenTest, AddedCompletionHandlersRunBesideOnCompleteUntilRemoved) {
    Tween t = Tweens::Move(tr, {1, 0, 0}, 0.5f)
                  .OnComplete([this] { calls.push_back("slot"); })
                  .OnComplete([this] { calls.push_back("slot again"); });  // replaces the first
    // Added handlers get an id each and run after the OnComplete slot, in the order they were
    // added. Adding to a tween that is gone returns 0, so 0 means that no handler was kept.
    Tween::HandlerId node = t.AddCompleteHandler([this] { calls.push_back("node"); });
    Tween::HandlerId script = t.AddCompleteHandler([this] { calls.push_back("script"); });
    Tween::HandlerId gone = t.AddCompleteHandler([this] { calls.push_back("removed"); });
    EXPECT_NE(node, script);
    EXPECT_TRUE(t.RemoveCompleteHandler(gone));
    // The id is used up by the first removal, so a second one reports false.
    EXPECT_FALSE(t.RemoveCompleteHandler(gone));
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"slot again", "node", "script"}));
    // Gone: nothing is kept, nothing removed.
    EXPECT_EQ(t.AddCompleteHandler([] {}), 0u);
    EXPECT_FALSE(t.RemoveCompleteHandler(node));
}

TEST_F(TweenTest, CompletionHandlersRunOnCompleteButNotOnKill) {
    Tween a = Tweens::Move(tr, {1, 0, 0}, 1);
    a.AddCompleteHandler([this] { calls.push_back("a"); });
    // One handler removing the other before its turn: the other does not run.
    Tween b = Tweens::Scale(tr, {2, 2, 2}, 1);
    // Declared ahead of the first handler, which captures it by reference and reads it only on
    // completion, when it already holds the id of the second.
    Tween::HandlerId second = 0;
    b.AddCompleteHandler([&] {
        b.RemoveCompleteHandler(second);
        calls.push_back("b1");
    });
    second = b.AddCompleteHandler([this] { calls.push_back("b2"); });
    Step();
    // Killing `a` must leave its handler unrun, so "b1" is the only name expected below.
    a.Kill();
    b.Complete();
    EXPECT_EQ(calls, (std::vector<std::string>{"b1"}));
}

}  // namespace
}  // namespace engine::test
