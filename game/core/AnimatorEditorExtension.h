#pragma once
// Lookups over an animator's clips and parameters, for the name lists of the animation nodes and
// state events. Parameter names are offered only while editing: the game gets none.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

class AnimatorEditorExtension {
public:
    // The names of the controller's clips in its order; empty for no animator or controller.
    static std::vector<std::string> GetAnimationClipNames(const engine::Animator* animator);
    // The first clip of that exact name; null for none, no animator or no controller.
    static std::shared_ptr<engine::AnimationClip> GetAnimationClip(const engine::Animator* animator,
                                                                   const std::string& clipName);
    static std::vector<std::string> GetParameterNames(const engine::Animator* animator,
                                                      engine::AnimatorParameterType type);
};
