/*
 * Checks how cancellation sources, their tokens and the registrations made on them behave
 * together. A source starts the cancellation, a token observes it, and a registration keeps a
 * callback attached for as long as it lives. No engine is needed, because callbacks run inside
 * Cancel() itself. The tests therefore look at plain flags and lists straight after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"

namespace engine::test {
namespace {

TEST(Cancellation, DefaultTokenIsNeverCancelled) {
    CancellationToken token;
    bool ran = false;
    // The token has no source, so nothing can ever call this callback. Registering is still
    // allowed, which spares callers a check.
    CancellationTokenRegistration r = token.Register([&] { ran = true; });
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_FALSE(token.CanBeCanceled());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    EXPECT_FALSE(ran);
}

TEST(Cancellation, CancelRunsRegistrationsOnceInOrder) {
    CancellationTokenSource cts;
    CancellationToken token = cts.Token();
    std::vector<int> order;
    CancellationTokenRegistration r1 = token.Register([&] { order.push_back(1); });
    CancellationTokenRegistration r2 = token.Register([&] { order.push_back(2); });
    CancellationTokenRegistration r3 = token.Register([&] { order.push_back(3); });
    cts.Cancel();
    // The second call changes nothing, so the list below holds three entries and not six.
    cts.Cancel();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(cts.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);

    // Registering on a cancelled token runs the callback at once.
    CancellationTokenRegistration late = token.Register([&] { order.push_back(4); });
    EXPECT_EQ(order.back(), 4);
    // The three callbacks were removed as they ran, and the late one ran at once without being
    // stored.
    EXPECT_EQ(cts.registrationCount(), 0u);
}

TEST(Cancellation, DroppedRegistrationDoesNotRun) {
    CancellationTokenSource cts;
    bool ran = false;
    {
        CancellationTokenRegistration r = cts.Token().Register([&] { ran = true; });
        EXPECT_EQ(cts.registrationCount(), 1u);
        // Moving hands over the one registration. The count stays at 1, and the emptied r must not
        // unregister it when both go out of scope.
        CancellationTokenRegistration moved = std::move(r);
        EXPECT_EQ(cts.registrationCount(), 1u);
    }
    EXPECT_EQ(cts.registrationCount(), 0u);
    cts.Cancel();
    EXPECT_FALSE(ran);
}

TEST(Cancellation, CallbacksMayChangeRegistrationsAndDropTheSource) {
    auto cts = std::make_unique<CancellationTokenSource>();
    CancellationToken token = cts->Token();
    std::vector<std::string> log;
    // An optional lets the first callback end this registration early. It is declared before that
    // callback so that the lambda can capture it, and filled in afterwards.
    std::optional<CancellationTokenRegistration> second;
    CancellationTokenRegistration first = token.Register([&] {
        log.push_back("first");
        second.reset();  // drops a later one: it does not run
        cts.reset();     // the owner goes in the middle of its own Cancel()
        CancellationTokenRegistration more = token.Register([&] { log.push_back("at once"); });
    });
    second = token.Register([&] { log.push_back("second"); });
    CancellationTokenRegistration third = token.Register([&] { log.push_back("third"); });
    cts->Cancel();
    // The first callback runs, drops the second and destroys the source. The token still knows
    // about the cancellation, so the new registration runs inside the first callback and comes
    // before "third". The loop inside Cancel() goes on to "third", so it cannot rely on the source
    // object after a callback returns.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "at once", "third"}));
}

TEST(Cancellation, ThrowingCallbackDoesNotStopTheOthers) {
    CancellationTokenSource cts;
    bool later = false;
    CancellationTokenRegistration r1 =
        cts.Token().Register([] { throw std::runtime_error("callback failed"); });
    CancellationTokenRegistration r2 = cts.Token().Register([&] { later = true; });
    // The exception reaches the caller of Cancel() after the remaining callbacks have run, so one
    // failing listener does not keep the others from hearing of the cancellation.
    EXPECT_THROW(cts.Cancel(), std::runtime_error);
    EXPECT_TRUE(later);
    EXPECT_TRUE(cts.IsCancellationRequested());
}

TEST(Cancellation, SourceDroppedUncancelledReleasesItsCallbacks) {
    auto held = std::make_shared<int>(0);
    CancellationToken token;
    CancellationTokenRegistration r;
    {
        CancellationTokenSource cts;
        token = cts.Token();
        r = token.Register([held] {});
        // One reference is held here and one by the copy captured in the callback.
        EXPECT_EQ(held.use_count(), 2);
    }
    // The registration r is still alive, but the callback and its captured copy went with the
    // source. A token that outlives its source thus does not keep captured objects alive.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(token.IsCancellationRequested());
    // With the source gone uncancelled, nobody can cancel any more, and the token reports that.
    EXPECT_FALSE(token.CanBeCanceled());
}

TEST(Cancellation, LinkedSourceFollowsItsParent) {
    CancellationTokenSource parent;
    CancellationTokenSource child =
        CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
    bool childRan = false;
    CancellationTokenRegistration r = child.Token().Register([&] { childRan = true; });
    // This one registration is the link itself; the callback above is registered on the child and
    // does not count here.
    EXPECT_EQ(parent.registrationCount(), 1u);
    parent.Cancel();
    EXPECT_TRUE(child.IsCancellationRequested());
    EXPECT_TRUE(childRan);

    // Cancelling the child leaves the parent alone; a dropped child unregisters from it.
    CancellationTokenSource other;
    {
        CancellationTokenSource linked =
            CancellationTokenSource::CreateLinkedTokenSource(other.Token());
        // Cancellation travels from parent to child and not back.
        linked.Cancel();
        EXPECT_FALSE(other.IsCancellationRequested());
        CancellationTokenSource dropped =
            CancellationTokenSource::CreateLinkedTokenSource(other.Token());
    }
    // Both linked sources have left the block, the cancelled one and the uncancelled one, and
    // neither leaves a registration behind. A long-lived parent therefore does not collect links
    // to children that are gone.
    EXPECT_EQ(other.registrationCount(), 0u);

    // Linked to a cancelled token: cancelled at once.
    EXPECT_TRUE(
        CancellationTokenSource::CreateLinkedTokenSource(parent.Token()).IsCancellationRequested());
}

}  // namespace
}  // namespace engine::test
