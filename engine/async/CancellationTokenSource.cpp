#include "engine/async/CancellationTokenSource.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource()
    : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() {
    if (state_) state_->Orphan();
}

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
    if (parent.IsCancellationRequested()) {
        child.Cancel();
    } else if (parent.CanBeCanceled()) {
        std::weak_ptr<detail::CancellationState> weak = child.state_;
        child.state_->links.push_back(parent.Register([weak] {
            if (std::shared_ptr<detail::CancellationState> s = weak.lock()) s->Cancel();
        }));
    }
    return child;
}

void CancellationTokenSource::Cancel() {
    if (!state_) return;
    // A callback may destroy this source; the state lives on until Cancel() is done.
    std::shared_ptr<detail::CancellationState> keep = state_;
    keep->Cancel();
}

}  // namespace engine
