/*
 * Implements the sound table's plain entry: id, type and clip are stored fields handed back as
 * they are, so the clip does not depend on the current language.
 */
#pragma once

#include "engine/assets/Reflection.h"
#include "game/services/AudioData.h"

// A sound with one clip for every language.
class AudioDataSingle : public AudioData {
public:
    std::string id;
    AudioType audioType = AudioType::Sfx;
    std::shared_ptr<engine::AudioClip> audioClip;

    std::string GetId() const override { return id; }
    AudioType GetAudioType() const override { return audioType; }
    std::shared_ptr<engine::AudioClip> GetAudioClip() const override { return audioClip; }

    KW_STRUCT(AudioDataSingle, id, audioType, audioClip)
};
