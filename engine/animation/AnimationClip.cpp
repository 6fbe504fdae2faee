#include "engine/animation/AnimationClip.h"

#include "engine/animation/ClipClock.h"

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, bool looping)
    : length(lengthSeconds), loop(looping) {
    name = std::move(clipName);
}

std::shared_ptr<AnimationClip> AnimationClip::Create(const std::string& name, float length,
                                                     bool looping) {
    return std::make_shared<AnimationClip>(name, length, looping);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    InsertKeyed(events, Length(), std::move(event));
}

void AnimationClip::OnEnable() {
    SortKeyed(events, Length());
}

}  // namespace engine
