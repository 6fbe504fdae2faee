/*
 * Passes each run straight to the audio service, the particle systems or the haptics, and suspends
 * nowhere. PlayAudio also has a path outside its run: OnDestroy stops its id through
 * StopAudioOfDestroyedNode.
 */
#include "game/mechanics/EffectNodes.h"

#include <stdexcept>

#include "engine/platform/Haptics.h"
#include "game/core/ServiceLocator.h"
#include "game/services/IAudioService.h"

namespace Flow::Effect {

engine::Task<> PlayAudio::OnRunning(engine::CancellationToken) {
    // The service is fetched before the type is tested, so a missing one fails the run even for a
    // type that plays nothing.
    auto audio = ServiceLocator::Get<IAudioService>();
    if (audioType == AudioType::Sfx || audioType == AudioType::Music ||
        audioType == AudioType::Voices)
        audio->Play(audioName, audioType, loop);
    co_return;
}

void StopAudioOfDestroyedNode(const std::string& audioName) {
    // Destruction runs while the engine goes away too: a missing service only skips the stop.
    if (!ServiceLocator::Has<IAudioService>()) return;
    // The service can still be gone between the check and the fetch. Only that exception is
    // swallowed; another error from Stop gets out.
    try {
        ServiceLocator::Get<IAudioService>()->Stop(audioName);
    } catch (const ServiceNotFoundException&) {
    }
}

void PlayAudio::OnDestroy() {
    Node::OnDestroy();
    StopAudioOfDestroyedNode(audioName);
}

engine::Task<> StopAudio::OnRunning(engine::CancellationToken) {
    ServiceLocator::Get<IAudioService>()->Stop(audioName);
    co_return;
}

engine::Task<> PlayParticles::OnRunning(engine::CancellationToken) {
    for (const auto& system : particles) system->Play(true);
    co_return;
}

void Vibrate::PerformVibration() {
    switch (volume) {
        case Volume::Light:
            engine::Haptics::Current().Impact(engine::HapticStrength::Light);
            return;
        case Volume::Medium:
            engine::Haptics::Current().Impact(engine::HapticStrength::Medium);
            return;
        case Volume::Heavy:
            engine::Haptics::Current().Impact(engine::HapticStrength::Heavy);
            return;
    }
    // Reached only by a value cast or loaded from outside the enum, such as 3.
    throw std::out_of_range("volume");
}

engine::Task<> Vibrate::OnRunning(engine::CancellationToken) {
    PerformVibration();
    co_return;
}

}  // namespace Flow::Effect
