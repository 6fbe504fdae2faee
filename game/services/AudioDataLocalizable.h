#pragma once

#include <vector>

#include "engine/assets/Reflection.h"
#include "game/services/AudioClipWithLanguage.h"
#include "game/services/AudioData.h"

// A sound recorded per language (the levels' voices).
class AudioDataLocalizable : public AudioData {
public:
    AudioDataLocalizable() { audioClips.reserve(2); }

    std::string id;
    AudioType audioType = AudioType::Voices;
    std::vector<AudioClipWithLanguage> audioClips;

    std::string GetId() const override { return id; }
    AudioType GetAudioType() const override { return audioType; }
    // The Vietnamese clip when that is the current language and there is one, else the English
    // clip, else none. Needs the localization service.
    std::shared_ptr<engine::AudioClip> GetAudioClip() const override;
    // The clip of the first entry in that language, or none.
    std::shared_ptr<engine::AudioClip> GetAudioClip(engine::SystemLanguage language) const;

    KW_STRUCT(AudioDataLocalizable, id, audioType, audioClips)
};
