/*
 * Picks a localized sound's clip by walking its recordings in list order, asking the localization
 * service for the current language on each call.
 */
#include "game/services/AudioDataLocalizable.h"

#include "game/core/ServiceLocator.h"
#include "game/services/ILocalizationService.h"

std::shared_ptr<engine::AudioClip> AudioDataLocalizable::GetAudioClip() const {
    using engine::SystemLanguage;
    // A Vietnamese entry whose clip is null also falls through to the English one.
    if (ServiceLocator::Get<ILocalizationService>()->GetCurrentLanguage() ==
        SystemLanguage::Vietnamese)
        if (auto clip = GetAudioClip(SystemLanguage::Vietnamese)) return clip;
    return GetAudioClip(SystemLanguage::English);
}

std::shared_ptr<engine::AudioClip> AudioDataLocalizable::GetAudioClip(
    engine::SystemLanguage language) const {
    for (const AudioClipWithLanguage& entry : audioClips)
        if (entry.language == language) return entry.audioClip;
    return nullptr;
}
