#pragma once

#include <string>

namespace engine {

// Where a layer of an animator stands.
struct AnimatorStateInfo {
    std::string shortName;
    std::string fullPath;  // "<layer name>.<state name>"
    // Position over the clip's length: passes completed plus the part of the current pass for a
    // looping clip; up to 1 at the end for a clip that does not loop (1 for a state of length 0
    // once it has played).
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;

    // The short name or the full path.
    bool IsName(const std::string& name) const { return name == shortName || name == fullPath; }
};

}  // namespace engine
