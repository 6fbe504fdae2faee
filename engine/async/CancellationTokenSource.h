#pragma once
// Owns the cancellation of a flow. Cancel() is idempotent and runs the tokens' registrations
// synchronously, in registration order; those may resume flows up the stack (the caller of
// Cancel() can be deep inside one of them). Dropping a source does not cancel it: an owner that
// wants its flows stopped when it dies calls Cancel() as it goes.

#include <memory>

#include "engine/async/CancellationToken.h"

namespace engine {

class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&& o) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&& o) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // A source that is also cancelled when `parent` is (at once if it already is).
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& parent);

    // When a registration throws, the others still run and the first error is rethrown.
    void Cancel();
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    // Callbacks still registered on the tokens, for tests that check nothing piles up.
    size_t registrationCount() const { return state_ ? state_->callbacks.size() : 0; }

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
