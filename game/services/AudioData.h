#pragma once
// Base of the entries of the sound table: an id, a type and a clip.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/services/AudioType.h"

class AudioData {
public:
    virtual ~AudioData() = default;

    // The clip's name, filled the first time GetAudioClipName is asked.
    std::string audioName;

    virtual std::string GetId() const { return std::string(); }
    virtual AudioType GetAudioType() const { return AudioType::Sfx; }
    virtual std::shared_ptr<engine::AudioClip> GetAudioClip() const { return nullptr; }
    std::string GetAudioClipName() {
        if (audioName.empty()) {
            auto clip = GetAudioClip();
            if (clip) audioName = clip->name;
        }
        return audioName;
    }
};
