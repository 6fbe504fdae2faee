/*
 * Checks how WhenAll turns a list of tasks into one: when it succeeds, fails or is cancelled, and
 * how soon its awaiters hear of it. Most tests settle the children by hand through
 * TaskCompletionSource; the others use coroutines that advance with Step(). The combined task is
 * read straight after the settling call, so the tests also hold WhenAll to finishing inside
 * SetResult, SetException or Cancel. Registration counts on the token source show whether a
 * finished wait has let go of its token.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AsyncFixture.h"

namespace engine::test {
namespace {

// The comma fold pushes in argument order, which the list-order checks rely on; a source passed
// twice gives two entries.
template <class... Sources>
std::vector<Task<void>> TasksOf(Sources&... sources) {
    std::vector<Task<void>> tasks;
    (tasks.push_back(sources.Task()), ...);
    return tasks;
}

std::exception_ptr Error(const char* what) {
    return std::make_exception_ptr(std::runtime_error(what));
}

// Reads a failure by letting GetResult() rethrow it; an exception not derived from std::exception
// passes on to the caller.
std::string Message(const Task<void>& task) {
    try {
        task.GetResult();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(AsyncTest, WhenAllEndsWhenEveryTaskHasSucceeded) {
    TaskCompletionSource<> a, b;
    Task<void> all = WhenAll(TasksOf(a, b));
    b.SetResult();
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult();
    EXPECT_TRUE(all.IsSucceeded());

    EXPECT_TRUE(WhenAll({}).IsSucceeded());
    std::vector<Task<void>> done;
    done.push_back(Task<void>::Completed());
    EXPECT_TRUE(WhenAll(std::move(done)).IsSucceeded());
}

TEST_F(AsyncTest, WhenAllWaitsOnTasksOthersAwaitToo) {
    TaskCompletionSource<> a;
    Task<void> shared = a.Task();
    // The lambda captures nothing, so the coroutine may outlive it; its reference parameter needs
    // `shared` to stay alive until the flow ends.
    Task<void> flow = [](Task<void>& t) -> Task<void> { co_await t; }(shared);
    // Listed twice, too.
    Task<void> all = WhenAll(TasksOf(a, a));
    a.SetResult();
    EXPECT_TRUE(flow.IsSucceeded());
    EXPECT_TRUE(all.IsSucceeded());
}

TEST_F(AsyncTest, WhenAllEndsWithTheFirstFailure) {
    TaskCompletionSource<> a, b, c;
    Task<void> all = WhenAll(TasksOf(a, b, c));
    b.SetException(Error("b failed"));
    ASSERT_TRUE(all.IsFaulted());  // without waiting for a and c
    a.SetException(Error("a failed"));
    c.SetResult();
    EXPECT_EQ(Message(all), "b failed");

    // Tasks over at the call are taken in list order; a cancelled one is a failure too.
    TaskCompletionSource<> failed, canceled;
    canceled.SetCanceled();
    failed.SetException(Error("failed"));
    // `failed` was settled last but wins below when listed first, so position in the list decides,
    // not the time of settling.
    EXPECT_TRUE(WhenAll(TasksOf(canceled, failed)).IsCanceled());
    EXPECT_EQ(Message(WhenAll(TasksOf(failed, canceled))), "failed");
}

TEST_F(AsyncTest, WhenAllUnderACancelledTokenEndsCancelledAtOnce) {
    CancellationTokenSource cts;
    cts.Cancel();
    TaskCompletionSource<> pending;
    std::vector<Task<void>> done;
    done.push_back(Task<void>::Completed());
    // A cancelled token outranks finished tasks, and even the empty list that succeeds without a
    // token.
    EXPECT_TRUE(WhenAll(std::move(done), cts.Token()).IsCanceled());
    EXPECT_TRUE(WhenAll(TasksOf(pending), cts.Token()).IsCanceled());
    EXPECT_TRUE(WhenAll({}, cts.Token()).IsCanceled());
}

// Tasks and token are taken by value so they live in the coroutine frame; the log must outlive the
// coroutine. Cancellation is caught here, so the returned task still succeeds.
Task<void> AwaitAll(std::vector<Task<void>> tasks, CancellationToken token,
                    std::vector<std::string>& log) {
    try {
        co_await WhenAll(std::move(tasks), token);
        log.push_back("all done");
    } catch (const OperationCanceledException&) {
        log.push_back("all canceled");
    }
}

TEST_F(AsyncTest, WhenAllSettlesInsideCancel) {
    CancellationTokenSource cts;
    std::vector<std::string> log;
    std::vector<Task<void>> tasks;
    tasks.push_back(WaitUntil([] { return false; }, PollStage::Update, cts.Token()));
    Task<void> flow = AwaitAll(std::move(tasks), cts.Token(), log);
    Step();
    // The one registration is the combined wait's; the polled child looks at the token only when
    // stepped.
    EXPECT_EQ(cts.registrationCount(), 1u);
    log.push_back("cancel");
    cts.Cancel();
    log.push_back("returned");
    // "all canceled" before "returned" shows that the awaiting coroutine resumes within the
    // Cancel() call.
    EXPECT_EQ(log, (std::vector<std::string>{"cancel", "all canceled", "returned"}));
    EXPECT_EQ(cts.registrationCount(), 0u);
    Step();  // the wait itself ends cancelled now; the combined wait is long over
    EXPECT_TRUE(flow.IsSucceeded());
}

TEST_F(AsyncTest, TaskEndingUnderACancelledTokenSettlesWhenAllAsCancelled) {
    CancellationTokenSource cts;
    TaskCompletionSource<> child;
    // Registered before the combined wait, so it runs first inside Cancel().
    CancellationTokenRegistration first = cts.Token().Register([&] { child.SetResult(); });
    Task<void> all = WhenAll(TasksOf(child), cts.Token());
    cts.Cancel();
    // The only child succeeded, but it did so while the token was already cancelled, and the token
    // decides.
    EXPECT_TRUE(all.IsCanceled());
}

TEST_F(AsyncTest, SettledWhenAllLeavesNoRegistrationBehind) {
    CancellationTokenSource cts;
    const size_t before = cts.registrationCount();
    for (int i = 0; i < 1000; ++i) {
        TaskCompletionSource<> a, b;
        Task<void> all = WhenAll(TasksOf(a, b), cts.Token());
        ASSERT_EQ(cts.registrationCount(), before + 1);
        a.SetResult();
        // Odd rounds end in success and even ones in failure, as both ways out must drop the
        // registration.
        if (i % 2)
            b.SetResult();
        else
            b.SetException(Error("failed"));
        ASSERT_TRUE(all.IsCompleted());
    }
    EXPECT_EQ(cts.registrationCount(), before);
}

// Cancel() called deep inside a child resumes the parent before the child has gone on.
Task<void> CancellingChild(CancellationTokenSource& cts, std::vector<std::string>& log) {
    // Puts the cancel into the later Step(), when the parent is already awaiting.
    co_await Yield();
    log.push_back("child cancels");
    cts.Cancel();
    log.push_back("child goes on");
}

TEST_F(AsyncTest, CancelResumesAncestorsWhileTheCallerIsStillRunning) {
    CancellationTokenSource cts;
    std::vector<std::string> log;
    std::vector<Task<void>> children;
    children.push_back(CancellingChild(cts, log));
    children.push_back(WaitUntil([] { return false; }, PollStage::Update, cts.Token()));
    Task<void> parent = AwaitAll(std::move(children), cts.Token(), log);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"child cancels", "all canceled", "child goes on"}));
    EXPECT_TRUE(parent.IsSucceeded());
    Step();  // the second child notices the token; the combined wait ignores it
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace engine::test
