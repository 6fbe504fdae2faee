/*
 * Answers each lookup by walking the controller's clip list afresh, with nothing cached. The
 * entries themselves are dereferenced unchecked, so the list must hold no null clip.
 */
#include "game/core/AnimatorEditorExtension.h"

std::vector<std::string> AnimatorEditorExtension::GetAnimationClipNames(
    const engine::Animator* animator) {
    std::vector<std::string> names;
    if (!animator || !animator->controller) return names;
    for (const auto& clip : animator->controller->animationClips()) names.push_back(clip->name);
    return names;
}

std::shared_ptr<engine::AnimationClip> AnimatorEditorExtension::GetAnimationClip(
    const engine::Animator* animator, const std::string& clipName) {
    if (!animator || !animator->controller) return nullptr;
    for (const auto& clip : animator->controller->animationClips())
        if (clip->name == clipName) return clip;
    return nullptr;
}

std::vector<std::string> AnimatorEditorExtension::GetParameterNames(const engine::Animator*,
                                                                    engine::AnimatorParameterType) {
    // Both arguments are ignored, so the list is empty whatever the animator holds.
    return {};
}
