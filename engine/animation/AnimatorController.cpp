/*
 * Provides lookups by name, where the first match wins and a miss gives null, and the gathering of
 * clips from a controller's layers.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

const AnimatorState* AnimatorLayer::FindState(const std::string& stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Create(const std::string& name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    return c;
}

// Skips states without a clip and compares pointers, so a clip used by three states appears once.
// The linear search keeps first-use order.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const auto& layer : layers)
        for (const auto& s : layer.states)
            if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end())
                out.push_back(s.clip);
    return out;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

}  // namespace engine
