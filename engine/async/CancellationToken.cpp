/*
 * Carries a cancellation from one shared state to the callbacks registered on it and to the states
 * linked to it. A registration holds the state weakly, with the id of its callback, and removes
 * that callback when disposed. A link is itself such a callback, placed on the parent to cancel
 * the child. Nothing here locks, so states and the two globals belong to one thread at a time.
 */
#include "engine/async/CancellationToken.h"

#include <exception>
#include <utility>

#include "engine/async/OperationCanceledException.h"

namespace engine {

namespace detail {

uint64_t cancellationCount = 0;
CancellationWatcher* cancellationWatcher = nullptr;

void CancellationState::Cancel() {
    if (cancelled) return;
    // The flag, the count and the watcher are updated before any callback runs, because a callback
    // may resume flows that look at them or call Cancel() again.
    cancelled = true;
    ++cancellationCount;
    if (cancellationWatcher) cancellationWatcher->cancelled(*cancellationWatcher);
    links.clear();  // nothing left to follow
    // Each callback is taken out before it runs, so it may drop any registration (its own
    // included) or register more (those run at once: the token is cancelled now).
    std::exception_ptr first;
    while (!callbacks.empty()) {
        std::function<void()> fn = std::move(callbacks.begin()->second);
        callbacks.erase(callbacks.begin());
        try {
            fn();
        } catch (...) {
            // Later exceptions are dropped; the first one waits until the list is empty.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void CancellationState::Orphan() {
    if (cancelled) return;
    cancellable = false;
    // Dropped outside the containers: their destructors may come back here.
    auto dropped = std::move(callbacks);
    // A moved-from map is only promised to be valid, not empty, hence the explicit clear.
    callbacks.clear();
    auto droppedLinks = std::move(links);
    links.clear();
}

void CancellationState::Follow(const CancellationToken& parent) {
    if (parent.IsCancellationRequested()) {
        Cancel();
    } else if (parent.CanBeCanceled()) {
        // Weak: the parent must not keep the follower alive.
        std::weak_ptr<CancellationState> weak = shared_from_this();
        // The registration must be stored: dropping it would unregister the callback at once.
        links.push_back(parent.Register([weak] {
            if (std::shared_ptr<CancellationState> s = weak.lock()) s->Cancel();
        }));
    }
}

}  // namespace detail

CancellationToken AnyOf(CancellationToken a, CancellationToken b) {
    if (!b.CanBeCanceled() || a.state_ == b.state_) return a;
    if (!a.CanBeCanceled()) return b;
    // Cancelled already: nothing to follow.
    if (a.IsCancellationRequested()) return a;
    if (b.IsCancellationRequested()) return b;
    // No source owns this state, so nothing orphans it and the tokens alone keep it alive. If both
    // parents are cancelled, the second Cancel() returns early.
    auto state = std::make_shared<detail::CancellationState>();
    state->Follow(a);
    state->Follow(b);
    return CancellationToken(std::move(state));
}

CancellationTokenRegistration::CancellationTokenRegistration(
    CancellationTokenRegistration&& o) noexcept
    : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& o) noexcept {
    if (this != &o) {
        Dispose();
        state_ = std::move(o.state_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() {
    std::shared_ptr<detail::CancellationState> state = state_.lock();
    state_.reset();
    if (!state) return;
    // Ids start at 1, so the 0 left by an exchange matches no callback.
    auto it = state->callbacks.find(std::exchange(id_, 0));
    if (it == state->callbacks.end()) return;
    // Moved out so that its captures are destroyed after the erase, when a destructor that
    // disposes another registration finds the map whole.
    std::function<void()> fn = std::move(it->second);
    state->callbacks.erase(it);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> fn) const {
    if (!CanBeCanceled()) return {};
    if (state_->cancelled) {
        fn();
        return {};
    }
    uint64_t id = state_->nextId++;
    state_->callbacks.emplace(id, std::move(fn));
    return CancellationTokenRegistration(state_, id);
}

}  // namespace engine
