#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "AsyncFixture.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

// Long enough to live on the heap, so that destroying a copy twice would free it twice.
const std::string kName = "a name longer than any small-string buffer";

int CurrentFrame() {
    return Engine::Current().time().frameCount;
}

// Steps frames of dt until the task is over; returns the frame it ended in (-1: not by then).
int FrameWhenDone(Engine& engine, const Task<void>& task, float dt, int maxFrames = 200) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) engine.Step(dt);
    return task.IsCompleted() ? engine.time().frameCount : -1;
}

struct Timeline {
    int delayEnded = 0;
    FrameStage delayStage = FrameStage::Count;
    int firstPoll = 0;
};

Task<void> DelayThenWait(Timeline& t) {
    co_await Delay(0.5f);
    t.delayEnded = CurrentFrame();
    t.delayStage = Engine::Current().stage();
    // Added while the Update-stage polls run: first polled next frame.
    co_await WaitUntil([&t] {
        if (t.firstPoll == 0) t.firstPoll = CurrentFrame();
        return true;
    });
}

TEST_F(AsyncTest, DelayEndsAtFrameTwoAndAWaitAddedThenIsFirstPolledAtFrameThree) {
    Timeline t;
    Task<void> flow = DelayThenWait(t);
    Step();
    EXPECT_EQ(t.delayEnded, 0);
    Step();
    EXPECT_EQ(t.delayEnded, 2);
    EXPECT_EQ(t.delayStage, FrameStage::UpdatePolls);
    EXPECT_EQ(t.firstPoll, 0);
    EXPECT_FALSE(flow.IsCompleted());
    Step();
    EXPECT_EQ(t.firstPoll, 3);
    EXPECT_TRUE(flow.IsSucceeded());
}

TEST_F(AsyncTest, WaitUntilNeverEndsInsideTheCall) {
    int calls = 0;
    Task<void> wait = WaitUntil([&] { return ++calls > 0; });
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_TRUE(wait.IsSucceeded());
    EXPECT_EQ(calls, 1);
}

TEST_F(AsyncTest, WaitUntilLooksAtTheTokenFirst) {
    CancellationTokenSource cts;
    int calls = 0;
    Task<void> wait = WaitUntil([&] { return ++calls > 5; }, PollStage::Update, cts.Token());
    Step(2);
    EXPECT_EQ(calls, 2);
    cts.Cancel();
    EXPECT_FALSE(wait.IsCompleted());  // noticed at the next poll
    Step();
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_EQ(calls, 2);

    // Already cancelled at the call: over at once, predicate never called.
    Task<void> late = WaitUntil([&] { return ++calls > 0; }, PollStage::Update, cts.Token());
    EXPECT_TRUE(late.IsCanceled());
    Step();
    EXPECT_EQ(calls, 2);
}

// A poll may cancel the token of another wait of its stage: a wait after it ends cancelled in the
// same walk, its predicate not called; one before it at the next poll. A token cancelled between
// frames, by anyone, is seen at the next poll whatever was cancelled before.
TEST_F(AsyncTest, TokensCancelledDuringAWalkAreSeenByTheWaitsAfterIt) {
    CancellationTokenSource early, late, between;
    int earlyCalls = 0, lateCalls = 0, betweenCalls = 0;
    bool cancelNow = false;
    Task<void> first =
        WaitUntil([&] { return ++earlyCalls < 0; }, PollStage::Update, early.Token());
    Task<void> canceller = WaitUntil([&] {
        if (cancelNow) {
            early.Cancel();
            late.Cancel();
        }
        return cancelNow;
    });
    Task<void> last = WaitUntil([&] { return ++lateCalls < 0; }, PollStage::Update, late.Token());
    Task<void> other =
        WaitUntil([&] { return ++betweenCalls < 0; }, PollStage::Update, between.Token());
    Step();
    cancelNow = true;
    Step();
    EXPECT_TRUE(canceller.IsSucceeded());
    EXPECT_TRUE(last.IsCanceled());
    EXPECT_EQ(lateCalls, 1);
    EXPECT_FALSE(first.IsCompleted());  // polled before the cancel
    EXPECT_EQ(earlyCalls, 2);
    Step();
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_EQ(earlyCalls, 2);
    EXPECT_FALSE(other.IsCompleted());
    Step();  // nothing cancelled since the last walk began
    between.Cancel();
    Step();
    EXPECT_TRUE(other.IsCanceled());
    EXPECT_EQ(betweenCalls, 4);
}

Task<void> CancelAfter(Task<void>& first, CancellationTokenSource& source) {
    co_await first;
    source.Cancel();
}

// A cancellation made by a flow that an ending wait resumes, or by a poll that goes on, is seen
// by every later wait of the same walk; a wait whose own poll cancelled its token ends at the
// next walk without being polled again.
TEST_F(AsyncTest, CancellationsFromAResumedFlowOrAGoingPollReachTheLaterWaits) {
    CancellationTokenSource byFlow, byPoll, own;
    bool open = false;
    int laterCalls = 0, pollerCalls = 0, ownCalls = 0, afterCalls = 0;
    Task<void> opener = WaitUntil([&] { return open; });
    Task<void> flow = CancelAfter(opener, byFlow);
    Task<void> poller = WaitUntil([&] {
        if (++pollerCalls == 2) byPoll.Cancel();
        return false;
    });
    Task<void> self = WaitUntil(
        [&] {
            if (++ownCalls == 2) own.Cancel();
            return false;
        },
        PollStage::Update, own.Token());
    Task<void> later =
        WaitUntil([&] { return ++laterCalls < 0; }, PollStage::Update, byFlow.Token());
    Task<void> after =
        WaitUntil([&] { return ++afterCalls < 0; }, PollStage::Update, byPoll.Token());
    Step();
    open = true;
    Step();
    EXPECT_TRUE(flow.IsSucceeded());
    EXPECT_TRUE(later.IsCanceled());
    EXPECT_EQ(laterCalls, 1);
    EXPECT_TRUE(after.IsCanceled());
    EXPECT_EQ(afterCalls, 1);
    EXPECT_FALSE(self.IsCompleted());  // cancelled by its own poll, which went on
    Step();
    EXPECT_TRUE(self.IsCanceled());
    EXPECT_EQ(ownCalls, 2);
    EXPECT_FALSE(poller.IsCompleted());
    EXPECT_EQ(pollerCalls, 3);
}

// Predicates of every kind a wait holds: one small enough to be kept in place, one that changes
// its own captures, one kept on the heap (freed once, when its wait ends), and empty ones, which
// fail the wait as an empty function call does.
TEST_F(AsyncTest, EveryKindOfPredicateIsPolledAndFreedOnce) {
    int polls = 0;
    Task<void> small = WaitUntil([&polls] { return ++polls >= 2; });
    Task<void> counting = WaitUntil([left = 3]() mutable { return --left == 0; });
    auto held = std::make_shared<int>(0);
    Task<void> large =
        WaitUntil([held, name = kName, more = std::vector<int>(8, 1)] { return ++*held == 2; });
    Task<void> emptyFunction = WaitUntil(std::function<bool()>());
    Task<void> emptyWhile = WaitWhile(std::function<bool()>());
    bool (*none)() = nullptr;
    Task<void> nullPointer = WaitUntil(none);
    EXPECT_EQ(held.use_count(), 2);
    Step(2);
    EXPECT_TRUE(small.IsSucceeded());
    EXPECT_TRUE(large.IsSucceeded());
    EXPECT_EQ(held.use_count(), 1);  // the ended wait's copy is gone
    EXPECT_FALSE(counting.IsCompleted());
    Step();
    EXPECT_TRUE(counting.IsSucceeded());
    for (Task<void>* empty : {&emptyFunction, &emptyWhile, &nullPointer}) {
        ASSERT_TRUE(empty->IsFaulted());
        EXPECT_THROW(empty->GetResult(), std::bad_function_call);
    }
}

TEST_F(AsyncTest, ThrowingPredicateFailsTheWait) {
    Task<void> wait = WaitUntil([]() -> bool { throw std::runtime_error("missing node"); });
    Step();
    ASSERT_TRUE(wait.IsFaulted());
    EXPECT_THROW(wait.GetResult(), std::runtime_error);
}

TEST_F(AsyncTest, WaitWhileEndsWhenThePredicateStopsHolding) {
    bool busy = true;
    Task<void> wait = WaitWhile([&] { return busy; });
    Step(2);
    EXPECT_FALSE(wait.IsCompleted());
    busy = false;
    Step();
    EXPECT_TRUE(wait.IsSucceeded());
}

TEST_F(AsyncTest, EachPollStageRunsAtItsFrameStage) {
    const std::pair<PollStage, FrameStage> stages[] = {
        {PollStage::Update, FrameStage::UpdatePolls},
        {PollStage::LastUpdate, FrameStage::LastUpdatePolls},
        {PollStage::EndOfFrame, FrameStage::EndOfFramePolls},
    };
    for (auto [poll, frame] : stages) {
        FrameStage seen = FrameStage::Count;
        Task<void> wait = WaitUntil(
            [&] {
                seen = engine.stage();
                return true;
            },
            poll);
        Step();
        EXPECT_EQ(seen, frame);
        EXPECT_TRUE(wait.IsSucceeded());
    }
}

Task<void> YieldAround(std::vector<std::string>& log) {
    auto mark = [&log](const char* what) {
        log.push_back(std::string(what) + " " + std::to_string(CurrentFrame()));
    };
    co_await Yield(PollStage::Update);
    mark("update");
    co_await Yield(PollStage::EndOfFrame);  // still ahead in this frame
    mark("end");
    co_await Yield(PollStage::LastUpdate);  // passed: next frame
    mark("last");
    co_await Yield(PollStage::LastUpdate);  // its own stage: next frame
    mark("last");
}

TEST_F(AsyncTest, YieldResumesAtTheNextRunOfItsStage) {
    std::vector<std::string> log;
    Task<void> flow = YieldAround(log);
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"update 1", "end 1", "last 2", "last 3"}));
    EXPECT_TRUE(flow.IsSucceeded());
}

TEST_F(AsyncTest, DelayOfZeroEndsNextFrameEvenWhenTimeStands) {
    Time::SetTimeScale(0);
    Task<void> delay = Delay(0);
    EXPECT_FALSE(delay.IsCompleted());
    EXPECT_EQ(FrameWhenDone(engine, delay, kFrame), 1);
    EXPECT_TRUE(delay.IsSucceeded());
}

TEST_F(AsyncTest, NegativeDelayFailsAtOnce) {
    for (float seconds : {-1.0f, -0.001f, NAN}) {
        Task<void> delay = Delay(seconds);
        ASSERT_TRUE(delay.IsFaulted()) << seconds;
        EXPECT_THROW(delay.GetResult(), std::out_of_range);
    }
}

TEST_F(AsyncTest, ScaledDelayStandsStillAtTimeScaleZero) {
    Time::SetTimeScale(0);
    Task<void> scaled = Delay(0.5f);
    Task<void> unscaled = Delay(0.5f, {}, DelayType::Unscaled);
    Step(2);
    EXPECT_TRUE(unscaled.IsSucceeded());
    Step(8);
    EXPECT_FALSE(scaled.IsCompleted());
    Time::SetTimeScale(1);
    EXPECT_EQ(FrameWhenDone(engine, scaled, kFrame), 12);
}

TEST_F(AsyncTest, DelayStartedEarlyInAFrameCountsFromTheNext) {
    // A platform answer at frame 1's queue stage starts the delay, before that frame's polls.
    Task<void> zero;
    Task<void> quarter;
    engine.Post([&] {
        zero = Delay(0);
        quarter = Delay(kFrame);
    });
    Step();
    EXPECT_FALSE(zero.IsCompleted());
    EXPECT_FALSE(quarter.IsCompleted());
    Step();
    EXPECT_TRUE(zero.IsSucceeded());
    EXPECT_TRUE(quarter.IsSucceeded());
}

TEST_F(AsyncTest, DelayAddsFrameTimeInSinglePrecision) {
    // Summed in double these would end one frame off.
    struct Case {
        float dt;
        float seconds;
        int frame;
    };
    for (Case c : {Case{0.1f, 0.3f, 3}, Case{0.1f, 3.0f, 31}, Case{1.0f / 60, 1.0f, 61}}) {
        Engine own;
        Task<void> delay = Delay(c.seconds);
        EXPECT_EQ(FrameWhenDone(own, delay, c.dt), c.frame) << c.dt << " " << c.seconds;
    }
}

TEST_F(AsyncTest, DelayLooksAtTheTokenAtTheCallAndEachPoll) {
    CancellationTokenSource cts;
    Task<void> delay = Delay(10, cts.Token());
    Step();
    cts.Cancel();
    Step();
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_TRUE(Delay(0, cts.Token()).IsCanceled());
}

Task<void> WaitAndNote(const bool& open, std::vector<std::string>& log, std::string name,
                       bool again = false) {
    co_await WaitUntil([&open] { return open; });
    log.push_back(name);
    if (!again) co_return;
    co_await WaitUntil([&open] { return open; });  // added during the stage's poll
    log.push_back(name + " again");
}

TEST_F(AsyncTest, WaitsOfAStageEndInTheOrderTheyWereAdded) {
    bool open = false;
    std::vector<std::string> log;
    Task<void> c = WaitAndNote(open, log, "c");
    Task<void> a = WaitAndNote(open, log, "a", true);
    Task<void> b = WaitAndNote(open, log, "b");
    Step();
    EXPECT_TRUE(log.empty());
    open = true;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"}));
    Step();
    EXPECT_EQ(log.back(), "a again");
}

Task<void> WaitForName(const std::string& current, CancellationToken token, int& polls) {
    const std::string expected = kName;
    // Bound to a local first, then awaited.
    auto named = [expected, token, &current, &polls] {
        ++polls;
        return !token.IsCancellationRequested() && current == expected;
    };
    co_await WaitUntil(named);
    // Made into a Task first, then awaited.
    Task<void> renamed = WaitWhile([expected, token, &current] { return current == expected; },
                                   PollStage::Update, token);
    co_await std::move(renamed);
}

TEST_F(AsyncTest, PredicatesWithNonTrivialCapturesAreBoundBeforeTheAwait) {
    // The form GCC 12 breaks cannot be awaited: a temporary lambda capturing a string or a
    // token makes an UnboundWait, whose co_await does not compile.
    CancellationTokenSource cts;
    auto capturing = [name = kName, token = cts.Token()] {
        return name.empty() && !token.CanBeCanceled();
    };
    static_assert(std::is_same_v<decltype(WaitUntil(std::move(capturing))), UnboundWait>);
    static_assert(std::is_same_v<decltype(WaitWhile(std::move(capturing))), UnboundWait>);
    static_assert(std::is_same_v<decltype(WaitUntil(capturing)), Task<void>>);
    static_assert(
        std::is_same_v<decltype(WaitUntil([&cts] { return cts.IsCancellationRequested(); })),
                       Task<void>>);
    static_assert(std::is_same_v<decltype(WaitUntil(std::function<bool()>())), Task<void>>);

    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "renamed");
        CancellationTokenSource source;
        std::string current;
        int polls = 0;
        Task<void> flow = WaitForName(current, source.Token(), polls);
        Step(2);
        EXPECT_EQ(polls, 2);
        current = kName;  // the captured copy still reads right
        Step();
        EXPECT_EQ(polls, 3);
        EXPECT_FALSE(flow.IsCompleted());
        if (cancel)
            source.Cancel();
        else
            current = "other";
        Step();
        EXPECT_EQ(flow.status(), cancel ? TaskStatus::Canceled : TaskStatus::Succeeded);
    }
}

TEST(AsyncWithoutEngine, WaitsFailWithoutARunningEngine) {
    ASSERT_EQ(Engine::TryCurrent(), nullptr);
    std::vector<Task<void>> waits;
    waits.push_back(WaitUntil([] { return true; }));
    waits.push_back(Delay(1));
    waits.push_back(Yield());
    for (Task<void>& wait : waits) {
        ASSERT_TRUE(wait.IsFaulted());
        EXPECT_THROW(wait.GetResult(), std::logic_error);
    }
}

}  // namespace
}  // namespace engine::test
