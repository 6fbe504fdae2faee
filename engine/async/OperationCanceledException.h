#pragma once

#include <exception>

namespace engine {

// The failure of an operation stopped through its cancellation token, or because the object that
// owned the flow was destroyed. It derives from std::exception directly, not from
// std::runtime_error: a handler for ordinary failures must not swallow a cancellation, which
// usually ends a flow quietly while any other error travels on.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

}  // namespace engine
