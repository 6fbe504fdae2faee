#include "engine/animation/AnimationClip.h"

#include <stdexcept>

#include "engine/animation/ClipClock.h"

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, bool looping)
    : length_(lengthSeconds), looping_(looping) {
    if (!(lengthSeconds >= 0)) throw std::invalid_argument("An animation clip cannot have a negative length");
    name = std::move(clipName);
}

std::shared_ptr<AnimationClip> AnimationClip::Create(const std::string& name, float length,
                                                     bool looping) {
    return std::make_shared<AnimationClip>(name, length, looping);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    InsertKeyed(events_, times_, length_, std::move(event));
}

}  // namespace engine
