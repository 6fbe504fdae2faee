/*
 * Gives a cancellation state one movable owner. Destroying the source or assigning over it orphans
 * the state, so tokens still held can no longer be cancelled unless they already were.
 */
#include "engine/async/CancellationTokenSource.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource()
    : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() {
    if (state_) state_->Orphan();
}

// Leaves the other source without a state, so its later Cancel() does nothing.
CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& o) noexcept
    : state_(std::move(o.state_)) {}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& o) noexcept {
    if (this != &o) {
        if (state_) state_->Orphan();
        state_ = std::move(o.state_);
    }
    return *this;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const CancellationToken& parent) {
    CancellationTokenSource child;
    // With a parent already cancelled, the child is cancelled here, before it has callbacks.
    child.state_->Follow(parent);
    return child;
}

void CancellationTokenSource::Cancel() {
    if (!state_) return;
    // A callback may destroy this source; the state lives on until Cancel() is done.
    std::shared_ptr<detail::CancellationState> keep = state_;
    keep->Cancel();
}

}  // namespace engine
