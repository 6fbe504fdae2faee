#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string clipName, float lengthSeconds) : length_(lengthSeconds) {
    if (!(lengthSeconds >= 0)) throw std::invalid_argument("An audio clip cannot have a negative length");
    name = std::move(clipName);
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float length) {
    return std::make_shared<AudioClip>(name, length);
}

}  // namespace engine
