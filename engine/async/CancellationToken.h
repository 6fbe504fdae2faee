#pragma once
// A token that says whether an operation should stop, handed down a flow so one Cancel() reaches
// everything below it. Made by a CancellationTokenSource; a default token is never cancelled.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class CancellationToken;
class CancellationTokenRegistration;
class PlayerLoop;

namespace detail {

// How many tokens have been cancelled so far in this process, moved by every cancellation. Who
// holds many tokens reads it to learn in one look that none of them can have been cancelled since
// it last looked at each of them.
extern uint64_t cancellationCount;

// Told of every cancellation while it is set: a lane of waits being polled (PlayerLoop), which
// learns this way that a token of one of its later waits may have been cancelled by the poll or
// the resumption just made, without looking at anything between two polls. One at a time; who
// sets it puts back the one before, and passes on what it is told to it.
struct CancellationWatcher {
    void (*cancelled)(CancellationWatcher& self) = nullptr;
};
extern CancellationWatcher* cancellationWatcher;

// What a source and its tokens share.
struct CancellationState : std::enable_shared_from_this<CancellationState> {
    bool cancelled = false;
    // False once the source is gone uncancelled: nothing can cancel the token any more.
    bool cancellable = true;
    uint64_t nextId = 1;
    // Keyed by registration order.
    std::map<uint64_t, std::function<void()>> callbacks;
    // A linked source's registrations on the tokens it follows.
    std::vector<CancellationTokenRegistration> links;

    void Cancel();
    void Orphan();
    // Also cancels this state when `parent` is cancelled (at once if it already is).
    void Follow(const CancellationToken& parent);
};

}  // namespace detail

// Unregisters its callback when dropped (or on Dispose). Move-only.
class [[nodiscard]] CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(CancellationTokenRegistration&& o) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& o) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }

    void Dispose();

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}

    std::weak_ptr<detail::CancellationState> state_;
    uint64_t id_ = 0;
};

class CancellationToken {
public:
    // Never cancelled.
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    // False for a token that can never be cancelled (the default one, or one whose source is
    // gone without cancelling).
    bool CanBeCanceled() const { return state_ && (state_->cancelled || state_->cancellable); }
    // Throws OperationCanceledException once cancellation is requested.
    void ThrowIfCancellationRequested() const;

    // Runs fn when the token is cancelled, synchronously inside Cancel(), after the callbacks
    // registered before it. On a token already cancelled fn runs at once; on one that can never
    // be cancelled it is dropped.
    CancellationTokenRegistration Register(std::function<void()> fn) const;

private:
    friend class CancellationTokenSource;
    friend class PlayerLoop;  // polls the flag directly, holding the token elsewhere
    friend CancellationToken AnyOf(CancellationToken a, CancellationToken b);
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

// A token cancelled as soon as either is. One that can never be cancelled gives the other back
// as it is; otherwise the result follows both for as long as it is held.
CancellationToken AnyOf(CancellationToken a, CancellationToken b);

}  // namespace engine
