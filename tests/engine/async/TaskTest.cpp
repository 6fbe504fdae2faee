/*
 * These tests pin down how Task and TaskCompletionSource behave: when an awaiting coroutine
 * resumes, how values and failures reach it, and when its frame is freed. Small helper coroutines
 * take a task, await it and record what happened in variables of the test, which must therefore
 * outlive the flow. A flow moves on inside SetResult when it waits on a completion source, and
 * inside Step when it waits on the frame loop. Frame lifetime is watched through Probe locals that
 * raise a `destroyed` counter, paired with a `reachedEnd` flag that tells a body that ran out from
 * one that was dropped. The last part repeats this on chains 10000 links long and bounds the stack
 * they use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AsyncFixture.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

// Has nothing to wait for, so its task is already completed when the call returns.
Task<int> Value(int v) {
    co_return v;
}

Task<int> ImmediateSteps() {
    int a = co_await Value(1);
    int b = co_await Task<int>::FromResult(2);
    co_await Task<void>::Completed();
    co_return a + b;
}

// ImmediateSteps gives 1 + 2 = 3, so `out` becomes 3 * 10 = 30.
Task<void> ImmediateFlow(int& out) {
    out = co_await ImmediateSteps() * 10;
}

TEST_F(AsyncTest, ChainOfImmediateStepsEndsInsideTheCall) {
    int out = 0;
    Task<void> flow = ImmediateFlow(out);
    EXPECT_TRUE(flow.IsSucceeded());
    EXPECT_EQ(out, 30);
    // No Step ran, so the whole chain finished without help from the frame loop.
    EXPECT_EQ(Frame(), 0);
}

Task<void> AwaitAndLog(Task<int> task, std::vector<std::string>& log) {
    log.push_back("before");
    int v = co_await std::move(task);
    log.push_back("got " + std::to_string(v));
}

TEST_F(AsyncTest, AwaiterResumesInsideTheCompletersCall) {
    TaskCompletionSource<int> source;
    std::vector<std::string> log;
    Task<void> flow = AwaitAndLog(source.Task(), log);
    EXPECT_FALSE(flow.IsCompleted());
    log.push_back("set");
    EXPECT_TRUE(source.SetResult(7));
    log.push_back("returned");
    // "got 7" stands between "set" and "returned" because SetResult runs the awaiter's remaining
    // body before it returns to the completer.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "set", "got 7", "returned"}));
    EXPECT_TRUE(flow.IsSucceeded());
}

// What awaiting a task gives, as text: the value, or the kind of failure.
Task<std::string> Outcome(Task<int> task) {
    try {
        co_return std::to_string(co_await std::move(task));
    } catch (const OperationCanceledException&) {
        co_return "canceled";
    } catch (const std::runtime_error& e) {
        co_return std::string("error ") + e.what();
    }
}

Task<int> Throws(std::exception_ptr error) {
    std::rethrow_exception(error);
    // Never reached, but the co_return makes this function a coroutine: the exception is stored in
    // the returned task. Without it the throw would leave through the call itself.
    co_return 0;
}

TEST_F(AsyncTest, FailuresTravelInTheTaskAndCancellationIsItsOwnKind) {
    auto boom = [] { return std::make_exception_ptr(std::runtime_error("boom")); };
    auto canceled = [] { return std::make_exception_ptr(OperationCanceledException()); };
    struct Case {
        const char* name;
        std::function<Task<int>()> make;
        TaskStatus status;
        // The text Outcome gives for this task, which shows what an awaiter sees as opposed to
        // what status() reports.
        std::string awaited;
    };
    const Case cases[] = {
        {"from result", [] { return Task<int>::FromResult(5); }, TaskStatus::Succeeded, "5"},
        {"from error", [&] { return Task<int>::FromException(boom()); }, TaskStatus::Faulted,
         "error boom"},
        {"from cancel error", [&] { return Task<int>::FromException(canceled()); },
         TaskStatus::Canceled, "canceled"},
        {"from canceled", [] { return Task<int>::FromCanceled(); }, TaskStatus::Canceled,
         "canceled"},
        {"body throws", [&] { return Throws(boom()); }, TaskStatus::Faulted, "error boom"},
        {"body cancelled", [&] { return Throws(canceled()); }, TaskStatus::Canceled, "canceled"},
        {"source error",
         [&] {
             // The source is a local that dies on return. The outcome is set before that, so the
             // task carries it on its own.
             TaskCompletionSource<int> s;
             s.SetException(boom());
             return s.Task();
         },
         TaskStatus::Faulted, "error boom"},
        {"source canceled",
         [] {
             TaskCompletionSource<int> s;
             s.SetCanceled();
             return s.Task();
         },
         TaskStatus::Canceled, "canceled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task<int> task = c.make();
        EXPECT_EQ(task.status(), c.status);
        EXPECT_EQ(task.IsFaulted(), c.status == TaskStatus::Faulted);
        EXPECT_EQ(task.IsCanceled(), c.status == TaskStatus::Canceled);
        // Outcome turns both kinds of failure into text, so its own task succeeds even when the
        // awaited one did not. Any other exception type would escape it and trip the assertion
        // below.
        Task<std::string> outcome = Outcome(std::move(task));
        ASSERT_TRUE(outcome.IsSucceeded());
        EXPECT_EQ(outcome.GetResult(), c.awaited);
    }
}

// The first setter wins and returns true. Later ones, of whatever kind, return false and leave the
// stored value at 1.
TEST_F(AsyncTest, CompletionSourceKeepsTheFirstOutcome) {
    TaskCompletionSource<int> source;
    Task<int> task = source.Task();
    EXPECT_THROW(task.GetResult(), std::logic_error);  // still pending
    EXPECT_TRUE(source.SetResult(1));
    EXPECT_FALSE(source.SetResult(2));
    EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.SetCanceled());
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.GetResult(), 1);
}

// Awaiting the task as an rvalue moves the pointer out of it, which a unique_ptr needs since it
// cannot be copied.
Task<int> Unbox(Task<std::unique_ptr<int>> task) {
    co_return *co_await std::move(task);
}

TEST_F(AsyncTest, MoveOnlyResultsAreMovedOut) {
    TaskCompletionSource<std::unique_ptr<int>> source;
    Task<int> unboxed = Unbox(source.Task());
    source.SetResult(std::make_unique<int>(9));
    EXPECT_EQ(unboxed.GetResult(), 9);
    EXPECT_EQ(*Task<std::unique_ptr<int>>::FromResult(std::make_unique<int>(3)).GetResult(), 3);
}

// Takes the task by reference and awaits it as an lvalue, so the handle stays usable for other
// awaiters. `name` is by value because the frame needs its own copy after the caller's temporary
// is gone.
Task<void> AwaitAndNote(Task<int>& task, std::vector<std::string>& log, std::string name) {
    int v = co_await task;
    log.push_back(name + " " + std::to_string(v));
}

TEST_F(AsyncTest, ManyFlowsAwaitOneTaskAndResumeInTheOrderTheyCame) {
    TaskCompletionSource<int> source;
    Task<int> shared = source.Task();
    Task<int> other = source.Task();  // another handle of the same task
    std::vector<std::string> log;
    Task<void> a = AwaitAndNote(shared, log, "a");
    // Waits through the other handle, yet resumes between "a" and "c": the order belongs to the
    // shared task, not to a handle.
    Task<void> b = AwaitAndNote(other, log, "b");
    Task<void> c = AwaitAndNote(shared, log, "c");
    log.push_back("set");
    source.SetResult(7);
    log.push_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"set", "a 7", "b 7", "c 7", "returned"}));
    EXPECT_TRUE(a.IsSucceeded() && b.IsSucceeded() && c.IsSucceeded());
    // Once completed, a task may be awaited again.
    EXPECT_TRUE(AwaitAndNote(shared, log, "late").IsSucceeded());
}

Task<void> AwaitThen(Task<void>& task, std::function<void()> then) {
    co_await task;
    then();
}

TEST_F(AsyncTest, AnAwaiterResumedFirstMayDropTheSourceAndEveryHandle) {
    auto source = std::make_unique<TaskCompletionSource<>>();
    Task<void> shared = source->Task();
    // This callback runs while SetResult is still going through the awaiters, and destroys the
    // source whose method is executing. The completion must hold what it needs by itself to reach
    // the second awaiter.
    Task<void> first = AwaitThen(shared, [&] {
        source.reset();
        shared = Task<void>();
    });
    int later = 0;
    // A separate handle for the second flow, since the first callback empties `shared`.
    Task<void> task = source->Task();
    Task<void> second = AwaitThen(task, [&] { ++later; });
    source->SetResult();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(later, 1);
}

Task<void> Guarded(Task<void> wait, int& destroyed, bool& reachedEnd);

TEST_F(AsyncTest, EveryAwaiterIsAbandonedWithATaskNobodyCanComplete) {
    int destroyed = 0;
    bool reachedEnd = false;
    {
        TaskCompletionSource<> gone;
        for (int i = 0; i < 3; ++i) Guarded(gone.Task(), destroyed, reachedEnd).Forget();
        EXPECT_EQ(destroyed, 0);
    }
    // Destroying the only source leaves the three flows with nothing that could resume them, so
    // their frames are freed at the wait and `reachedEnd` stays false.
    EXPECT_EQ(destroyed, 3);
    EXPECT_FALSE(reachedEnd);
}

// The frame keeps its own copy of the source it awaits. Copies share one state, so a SetResult on
// the test's source resumes this flow.
Task<int> Inner(TaskCompletionSource<int> source, int& destroyed) {
    Probe probe(destroyed);
    co_return co_await source.Task() + 1;
}

Task<void> Outer(TaskCompletionSource<int> source, int& destroyed, int& seen) {
    Probe probe(destroyed);
    seen = co_await Inner(source, destroyed);
}

TEST_F(AsyncTest, AbandonedFramesRunToTheirEnd) {
    TaskCompletionSource<int> source;
    int destroyed = 0;
    int seen = 0;
    Outer(source, destroyed, seen).Forget();
    EXPECT_EQ(destroyed, 0);
    // 41 resumes Inner, which returns 42 to Outer. Both bodies then end, giving two destroyed
    // probes although nobody held a Task.
    source.SetResult(41);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(destroyed, 2);
}

// `destroyed` rises when the frame's locals go, whether the body finished or was dropped.
// `reachedEnd` is set only if the wait succeeded and the body resumed.
Task<void> Guarded(Task<void> wait, int& destroyed, bool& reachedEnd) {
    Probe probe(destroyed);
    co_await std::move(wait);
    reachedEnd = true;
}

TEST_F(AsyncTest, DroppedTaskLeavesItsFrameWaitingOnTheFrameLoop) {
    int destroyed = 0;
    bool reachedEnd = false;
    {
        // Even a predicate that is already true is first polled in Step, so the flow is still
        // waiting when its Task is dropped. Dropping the handle does not cancel it.
        Task<void> dropped = Guarded(WaitUntil([] { return true; }), destroyed, reachedEnd);
    }
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(destroyed, 0);
    Step();
    EXPECT_TRUE(reachedEnd);
    EXPECT_EQ(destroyed, 1);
}

// `later` is a reference that is moved from only after the yield, so the caller's variable must
// stay alive and hold the task until the next frame.
Task<void> YieldThenAwait(Task<void>& later, int& destroyed, bool& reachedEnd) {
    Probe probe(destroyed);
    co_await Yield();
    co_await std::move(later);
    reachedEnd = true;
}

TEST_F(AsyncTest, AwaitingATaskNobodyCanCompleteAbandonsTheAwaiter) {
    Task<void> orphan;
    {
        TaskCompletionSource<> gone;
        orphan = gone.Task();
    }
    int destroyed = 0;
    bool reachedEnd = false;
    Guarded(std::move(orphan), destroyed, reachedEnd).Forget();
    // The frame is freed within the call itself, at the await, with no Step needed.
    EXPECT_EQ(destroyed, 1);

    // The same from a frame that nobody holds, resumed by the frame loop.
    {
        // The first half moved `orphan` away, so it needs a new task whose source is gone.
        TaskCompletionSource<> gone;
        orphan = gone.Task();
    }
    YieldThenAwait(orphan, destroyed, reachedEnd).Forget();
    Step();
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(reachedEnd);
}

// Flows still waiting when the engine goes are destroyed without resuming: their locals are
// freed, nothing leaks, and a Task held past the engine stays valid until it is dropped.
TEST(AsyncTeardown, EngineFreesTheFlowsStillWaiting) {
    int destroyed = 0;
    bool reachedEnd = false;
    Task<void> held;
    {
        Engine engine;
        auto never = [] { return false; };
        held = Guarded(WaitUntil(never), destroyed, reachedEnd);
        Guarded(WaitUntil(never, PollStage::EndOfFrame), destroyed, reachedEnd).Forget();
        std::vector<Task<void>> children;
        children.push_back(Guarded(WaitUntil(never), destroyed, reachedEnd));
        children.push_back(Guarded(Delay(100), destroyed, reachedEnd));
        // Declared after the engine and so destroyed before it: the waits are torn down when the
        // source of their token no longer exists.
        CancellationTokenSource dropped;
        // Accounts for three probes, the two children and the flow awaiting them. With the
        // EndOfFrame flow that makes the 4 expected below.
        Guarded(WhenAll(std::move(children), dropped.Token()), destroyed, reachedEnd).Forget();
        engine.Step(0.25f);
    }
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(destroyed, 4);  // all but the one whose Task is held
    EXPECT_FALSE(held.IsCompleted());
    held = Task<void>();
    EXPECT_EQ(destroyed, 5);
}

TEST_F(AsyncTest, ForgottenFailureIsLoggedOnceWhenItHappens) {
    LogCapture log;
    auto failing = [](Task<void> wait) -> Task<void> {
        co_await std::move(wait);
        throw std::runtime_error("lost the thread");
    };
    failing(WaitUntil([] { return true; })).Forget();
    // Forget alone logs nothing; the error appears when the body throws, during the next Step.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error, "lost the thread"), 1);
    Step(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // This task has already failed, so Forget itself logs the error.
    Task<int>::FromException(std::make_exception_ptr(std::runtime_error("at once"))).Forget();
    EXPECT_EQ(log.Count(LogLevel::Error, "at once"), 1);
}

TEST_F(AsyncTest, ForgottenCancellationIsNotLogged) {
    LogCapture log;
    CancellationTokenSource cts;
    auto waiting = [](Task<void> wait) -> Task<void> { co_await std::move(wait); };
    waiting(WaitUntil([] { return false; }, PollStage::Update, cts.Token())).Forget();
    cts.Cancel();
    // The wait notices the cancelled token when it is polled in this frame.
    Step();
    Task<void>::FromCanceled().Forget();
    EXPECT_EQ(log.lines().size(), 0u);
}

// ---- Deep chains ----

[[gnu::noinline]] uintptr_t StackAddress() {
    // Kept out of line so that this is the address of its own frame, which shifts with the depth
    // of the caller.
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// The span of stack depths seen at the marks.
struct StackSpan {
    // The extremes start reversed so that the first Mark sets both. size() means something only
    // after a Mark: with none, the unsigned subtraction wraps to 1.
    uintptr_t low = UINTPTR_MAX;
    uintptr_t high = 0;
    void Mark() {
        uintptr_t a = StackAddress();
        low = std::min(low, a);
        high = std::max(high, a);
    }
    size_t size() const { return high - low; }
};

constexpr int kDepth = 10000;
// Spread over 10000 links this is under 2 bytes each, so stack growth of even one small frame per
// link would exceed it.
constexpr size_t kFlatStack = 16 * 1024;

// The calls nest down to depth 0 before anything waits. Marks are taken only after an await, so
// the span measures the way back up, where each level adds 1.
Task<int> PendingChain(int depth, TaskCompletionSource<int>& source, StackSpan& span) {
    if (depth == 0) co_return co_await source.Task();
    int v = co_await PendingChain(depth - 1, source, span);
    span.Mark();
    co_return v + 1;
}

TEST_F(AsyncTest, NestedPendingAwaitsCompleteWithAFlatStack) {
    TaskCompletionSource<int> source;
    StackSpan span;
    Task<int> chain = PendingChain(kDepth, source, span);
    EXPECT_FALSE(chain.IsCompleted());
    source.SetResult(0);
    ASSERT_TRUE(chain.IsSucceeded());
    EXPECT_EQ(chain.GetResult(), kDepth);
    EXPECT_LT(span.size(), kFlatStack);
}

Task<int> CompletedAwaits(int count, StackSpan& span) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += co_await Value(1);
        span.Mark();
    }
    co_return sum;
}

Task<int> CompletedChain(int depth) {
    if (depth == 0) co_return 0;
    co_return co_await CompletedChain(depth - 1) + 1;
}

TEST_F(AsyncTest, ChainsOfCompletedAwaitsDoNotGrowTheStack) {
    StackSpan span;
    Task<int> loop = CompletedAwaits(kDepth, span);
    ASSERT_TRUE(loop.IsSucceeded());
    EXPECT_EQ(loop.GetResult(), kDepth);
    // A tighter bound than kFlatStack, because the marks come from one coroutine at one depth,
    // once per loop pass.
    EXPECT_LT(span.size(), 1024u);

    // Each step calls the next, so this one nests like plain calls; it must still fit.
    Task<int> nested = CompletedChain(kDepth);
    ASSERT_TRUE(nested.IsSucceeded());
    EXPECT_EQ(nested.GetResult(), kDepth);
}

// Awaits `previous` as an lvalue, so the parameter keeps that task until this frame is freed. That
// is what links the chain together by ownership.
Task<int> Then(Task<int> previous, int& destroyed) {
    Probe probe(destroyed);
    co_return co_await previous + 1;
}

// Each link holds the one before it, so freeing or abandoning the chain walks all of it.
TEST_F(AsyncTest, LongChainsAreFreedAndAbandonedWithAFlatStack) {
    int destroyed = 0;
    {
        TaskCompletionSource<int> source;
        Task<int> chain = source.Task();
        for (int i = 0; i < kDepth; ++i) chain = Then(std::move(chain), destroyed);
        source.SetResult(0);
        EXPECT_EQ(chain.GetResult(), kDepth);
        // The probes are gone once the bodies have ended, even though the last task is still held.
        EXPECT_EQ(destroyed, kDepth);
    }
    destroyed = 0;
    Task<int> chain;
    {
        TaskCompletionSource<int> source;
        chain = source.Task();
        for (int i = 0; i < kDepth; ++i) chain = Then(std::move(chain), destroyed);
    }
    // Nobody can complete the chain now; its frames stay until the last link is dropped.
    EXPECT_EQ(destroyed, 0);
    EXPECT_FALSE(chain.IsCompleted());
    // Dropping the last link frees its frame, which holds the link before it, and so on through
    // all 10000 frames.
    chain = Task<int>();
    EXPECT_EQ(destroyed, kDepth);
}

}  // namespace
}  // namespace engine::test
