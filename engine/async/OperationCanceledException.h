#pragma once

#include <stdexcept>

namespace engine {

// The failure of an operation stopped through its cancellation token. Callers tell it apart from
// every other failure: a cancelled flow usually ends quietly, any other error travels on.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    using std::runtime_error::runtime_error;
};

}  // namespace engine
