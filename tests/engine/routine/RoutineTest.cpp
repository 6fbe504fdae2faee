/*
 * Tests coroutine routines run by the scheduler: when they resume, what they can wait for and what
 * ends them. Most tests start a small endless routine that records the frame number or a word at
 * each resume, step the fixture's engine and compare the record with the expected frames. A start
 * made between frames runs the routine to its first yield at once, so frame 0 shows up in these
 * records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine::test {
namespace {

// Each test runs its own engine in frames of 0.25 s; routines start between frames unless a test
// says otherwise.
class RoutineTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so waits such as 0.5 s end on exactly the second frame
    // with no rounding drift.
    static constexpr float kFrame = 0.25f;

    int Frame() const { return engine.time().frameCount; }
    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    RoutineScheduler& scheduler() { return engine.Get<RoutineScheduler>(); }

    // Declared first, so the engine is built before the objects below are created and destroyed
    // after the log that hooks and routines write to.
    Engine engine;
    GameObject* go = GameObject::Create("runner");
    Behaviour* owner = go->AddComponent<Behaviour>();
    std::vector<std::string> log;
};

// Counts its own destructions, to see that a stopped routine's frame is freed.
struct Probe {
    explicit Probe(int& destroyed) : destroyed(&destroyed) {}
    Probe(const Probe&) = delete;
    ~Probe() { ++*destroyed; }
    int* destroyed;
};

// Records the current frame at each resume and then yields the same wait, without end, so it
// finishes only when stopped. The vector and the engine are held by reference and must outlive the
// routine; the wait is copied into the coroutine frame. If a counter is given, the probe lives in
// that frame too and raises the counter when the frame is freed.
Routine Ticker(std::vector<int>& frames, Engine& engine, Resume wait, int* destroyed = nullptr) {
    std::optional<Probe> probe;
    if (destroyed) probe.emplace(*destroyed);
    for (;;) {
        frames.push_back(engine.time().frameCount);
        co_yield wait;
    }
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrameAfterUpdateAndBeforeTweens) {
    struct Recorder : Behaviour {
        std::vector<std::string>* log = nullptr;
        void Update() override { log->push_back("update"); }
    };
    go->AddComponent<Recorder>()->log = &log;
    int tweenHook = engine.AddStageHook(FrameStage::Tweens, [this] { log.push_back("tweens"); });
    auto body = [](std::vector<std::string>& log) -> Routine {
        for (;;) {
            log.push_back("routine");
            co_yield Resume::NextFrame();
        }
    };
    scheduler().Start(*owner, body(log));
    // Start itself ran the body to its first yield, before any frame was stepped.
    EXPECT_EQ(std::vector<std::string>{"routine"}, log);
    log.clear();
    Step(2);
    EXPECT_EQ(
        (std::vector<std::string>{"update", "routine", "tweens", "update", "routine", "tweens"}),
        log);
    // The hook writes to the fixture's log, which is destroyed before the engine, so it must not
    // stay registered.
    engine.RemoveStageHook(tweenHook);
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameGoesOnInTheNextOne) {
    std::vector<int> frames;
    struct Starter : Behaviour {
        std::function<void()> onUpdate;
        void Update() override {
            // The exchange empties the callback before calling it, so the routine is started in
            // the first Update and not again in later ones.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    go->AddComponent<Starter>()->onUpdate = [&] {
        scheduler().Start(*owner, Ticker(frames, engine, Resume::NextFrame()));
    };
    Step(3);
    // The start in frame 1's Update records 1 at once. The routine stage comes later in that same
    // frame but must not resume it again, or 1 would appear twice.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), frames);
}

TEST_F(RoutineTest, WaitsCountScaledOrUnscaledTimeOrAPredicate) {
    std::vector<int> scaled, unscaled, zero, until;
    bool flag = false;
    scheduler().Start(*owner, Ticker(scaled, engine, Resume::After(0.5f)));
    scheduler().Start(*owner, Ticker(unscaled, engine, Resume::AfterUnscaled(0.5f)));
    scheduler().Start(*owner, Ticker(zero, engine, Resume::After(0)));
    scheduler().StartGlobal(Ticker(until, engine, Resume::When([&] { return flag; })));
    Step(4);
    // A 0.5 s wait spans two frames of 0.25 s, and the next wait begins at the resume: 0, 2, 4.
    // The predicate is still false, so that routine has only its first run.
    EXPECT_EQ((std::vector<int>{0, 2, 4}), scaled);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), zero);
    EXPECT_EQ(std::vector<int>{0}, until);

    Time::SetTimeScale(0);
    flag = true;
    Step(4);
    EXPECT_EQ((std::vector<int>{0, 2, 4}), scaled);          // stands still
    EXPECT_EQ((std::vector<int>{0, 2, 4, 6, 8}), unscaled);  // runs on
    // Five entries from frames 0 to 4 plus one for each of the four paused frames.
    EXPECT_EQ(9u, zero.size());                              // 0 s: every frame, even now
    // The predicate is tested once per frame, so the flag set after frame 4 is seen in frame 5 and
    // in each frame after it.
    EXPECT_EQ((std::vector<int>{0, 5, 6, 7, 8}), until);
}

TEST_F(RoutineTest, AStoppedRoutineIsFreedAndStoppingAgainIsHarmless) {
    std::vector<int> frames;
    int destroyed = 0;
    RoutineHandle h =
        scheduler().Start(*owner, Ticker(frames, engine, Resume::NextFrame(), &destroyed));
    Step(2);
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    // The count is already 1 before another frame is stepped: Stop frees the suspended coroutine
    // at once.
    EXPECT_EQ(1, destroyed);
    h.Stop();
    // A copied handle names the same ended routine and a default one names none; stopping either
    // must do nothing.
    RoutineHandle copy = h;
    copy.Stop();
    RoutineHandle().Stop();
    Step(2);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), frames);
    EXPECT_EQ(0, scheduler().RunningCount());
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextYield) {
    RoutineHandle self;
    auto body = [](RoutineHandle& self, std::vector<std::string>& log) -> Routine {
        log.push_back("first");
        // This yield is needed before the handle is used. The first part of the body runs inside
        // Start, before its result is assigned to the handle, so a Stop made there would act on an
        // empty handle.
        co_yield Resume::NextFrame();
        self.Stop();
        // The body is still executing, so its frame can't be freed under it; it runs on to the
        // next yield and ends there.
        log.push_back("after stop");
        co_yield Resume::NextFrame();
        log.push_back("never");
    };
    self = scheduler().Start(*owner, body(self, log));
    Step(3);
    EXPECT_EQ((std::vector<std::string>{"first", "after stop"}), log);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, PerObjectRoutinesStopWhenTheirObjectIsSwitchedOffOrDestroyed) {
    enum How { Deactivated, ParentDeactivated, ObjectDestroyed, ComponentDestroyed };
    for (How how : {Deactivated, ParentDeactivated, ObjectDestroyed, ComponentDestroyed}) {
        SCOPED_TRACE(how);
        GameObject* parent = GameObject::Create("parent");
        GameObject* obj = GameObject::Create("obj", parent->transform());
        Behaviour* c = obj->AddComponent<Behaviour>();
        std::vector<int> frames;
        int destroyed = 0;
        RoutineHandle h =
            scheduler().Start(*c, Ticker(frames, engine, Resume::NextFrame(), &destroyed));
        Step();
        // The routine has already run in this frame, so this is the last number recorded before
        // the change.
        const int last = Frame();
        switch (how) {
            case Deactivated:
                obj->SetActive(false);
                break;
            case ParentDeactivated:
                parent->SetActive(false);
                break;
            case ObjectDestroyed:
                Object::Destroy(obj);
                break;
            case ComponentDestroyed:
                Object::Destroy(c);
                break;
        }
        Step(2);
        // Switched off: stopped at the next resume. Destroyed: the object goes at the frame's
        // end, so the routine still runs in that frame.
        bool runsOnce = how == ObjectDestroyed || how == ComponentDestroyed;
        EXPECT_EQ(runsOnce ? last + 1 : last, frames.back());
        EXPECT_FALSE(h.IsRunning());
        // Exactly one destruction in each of the four cases: the frame is neither leaked nor freed
        // twice.
        EXPECT_EQ(1, destroyed);
        if (how == Deactivated || how == ParentDeactivated) {
            // Switching both on covers either case, since the child is active only when its parent
            // is too.
            obj->SetActive(true);
            parent->SetActive(true);
            Step();
            EXPECT_EQ(last, frames.back());  // reactivating does not bring it back
        }
    }
}

TEST_F(RoutineTest, ARoutineDoesNotStartOnAnInactiveObject) {
    LogCapture capture;
    go->SetActive(false);
    std::vector<int> frames;
    RoutineHandle h = scheduler().Start(*owner, Ticker(frames, engine, Resume::NextFrame()));
    EXPECT_FALSE(h.IsRunning());
    // The body never began: a refused start does not even run the part before the first yield.
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(1, capture.Count(LogLevel::Warning, "runner"));
}

TEST_F(RoutineTest, GlobalRoutinesIgnoreActivityButStopWithTheirOwner) {
    std::vector<int> free, owned;
    scheduler().StartGlobal(Ticker(free, engine, Resume::NextFrame()));
    // The second argument ties the routine's life to the object without making it depend on the
    // object being active.
    RoutineHandle h = scheduler().StartGlobal(Ticker(owned, engine, Resume::NextFrame()), go);
    go->SetActive(false);
    Step(2);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), owned);
    Object::Destroy(go);
    Step(3);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), owned);  // still ran in the frame it was destroyed
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), free);
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyStarted) {
    // The name is taken by value so that it is copied into the coroutine frame. A reference to the
    // temporary made from the literal would dangle after the first yield.
    auto body = [](std::vector<std::string>& log, std::string name) -> Routine {
        for (;;) {
            log.push_back(name);
            co_yield Resume::NextFrame();
        }
    };
    RoutineHandle a = scheduler().Start(*owner, body(log, "a"));
    scheduler().StartGlobal(body(log, "b"));
    scheduler().Start(*owner, body(log, "c"));
    a.Stop();
    scheduler().StartGlobal(body(log, "d"));  // may take a's slot, but starts last
    log.clear();
    Step();
    EXPECT_EQ((std::vector<std::string>{"b", "c", "d"}), log);
}

TEST_F(RoutineTest, ARoutineCanStartAnotherAndStopAnyWhileItRuns) {
    RoutineHandle victim;
    std::vector<int> victimFrames, childFrames;
    victim = scheduler().StartGlobal(Ticker(victimFrames, engine, Resume::NextFrame()));
    // Captures stay in the lambda object and are not copied into the coroutine frame, so this
    // local must live until the routine has ended.
    auto body = [&]() -> Routine {
        co_yield Resume::NextFrame();
        // Starting one may grow the scheduler's table under this running routine.
        for (int i = 0; i < 64; ++i)
            scheduler().StartGlobal(Ticker(childFrames, engine, Resume::NextFrame()));
        victim.Stop();
        co_yield Resume::NextFrame();
    };
    scheduler().StartGlobal(body());
    Step(2);
    EXPECT_EQ(64u + 64u, childFrames.size());  // each ran at once, then again next frame
    EXPECT_FALSE(victim.IsRunning());
    // The victim started first, so in frame 1 it resumes before the routine that stops it, and it
    // has no entry for frame 2.
    EXPECT_EQ((std::vector<int>{0, 1}), victimFrames);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    LogCapture capture;
    auto body = []() -> Routine {
        co_yield Resume::NextFrame();
        throw std::runtime_error("broken");
    };
    RoutineHandle h = scheduler().StartGlobal(body());
    std::vector<int> frames;
    auto bad = []() -> bool { throw std::runtime_error("bad test"); };
    RoutineHandle p = scheduler().StartGlobal(Ticker(frames, engine, Resume::When(bad)));
    // Both failures happen in this one frame, one thrown by a body and one by a wait's predicate.
    // The first must not leave Step or keep the second routine from being handled.
    Step();
    EXPECT_EQ(1, capture.Count(LogLevel::Error, "broken"));
    EXPECT_EQ(1, capture.Count(LogLevel::Error, "bad test"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(p.IsRunning());
}

}  // namespace
}  // namespace engine::test
