#pragma once
// The cancellation behind an object's destruction: flows of the object and waits started while
// its code runs follow its destruction token, which the object's destruction cancels.

#include "engine/async/CancellationToken.h"
#include "engine/core/Object.h"

namespace engine::detail {

// The token cancelled when `owner` is destroyed: made on first use, already cancelled once the
// object is destroyed.
CancellationToken DestroyTokenOf(const Object& owner);

}  // namespace engine::detail
