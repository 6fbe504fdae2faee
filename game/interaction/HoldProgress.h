#pragma once

namespace Flow::Interaction {

// The share of a hold that listeners see: time held over the time needed, not clamped, so it
// passes 1 on the completing update. A hold that needs no time has nothing to divide by: it
// reads 1 once time has been counted and 0 before, never infinity or NaN.
inline float HoldProgress(float held, float needed, bool counted) {
    if (needed > 0) return held / needed;
    return counted ? 1.0f : 0.0f;
}

}  // namespace Flow::Interaction
