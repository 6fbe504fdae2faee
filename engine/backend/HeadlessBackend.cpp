/*
 * Stands in for a platform by counting calls; the voice count is overwritten each frame, not
 * summed.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void HeadlessBackend::PollInput(Engine& /*engine*/) {
    ++polls_;
}

void HeadlessBackend::PresentFrame(Engine& /*engine*/) {
    ++frames_;
}

void HeadlessBackend::PlayAudio(const AudioMixer& mixer) {
    voices_ = mixer.voiceCount();
}

}  // namespace engine
