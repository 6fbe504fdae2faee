#pragma once
// Every sound of the game is played by id through this service, kept in the ServiceLocator.

#include <string>

#include "game/core/IService.h"
#include "game/services/AudioType.h"

class IAudioService : public IService {
public:
    virtual void Play(const std::string& audioClipName, AudioType audioType, bool loop = false) = 0;
    virtual void Stop(const std::string& audioClipName) = 0;
    virtual void SetVolume(const std::string& audioClipName, float volume, AudioType audioType) = 0;
    virtual void Pause(const std::string& audioClipName) = 0;
    virtual void Resume(const std::string& audioClipName) = 0;
    virtual void Pause(AudioType audioType) = 0;
    virtual void Resume(AudioType audioType) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Mute(AudioType audioType) = 0;
    virtual void Unmute(AudioType audioType) = 0;
    virtual bool IsPlaying(const std::string& audioClipName, AudioType audioType) = 0;
    virtual bool IsMuted(AudioType audioType) = 0;
    // Stops the players of that type that a Pause holds (Sfx or Voices: both pools, as Pause),
    // so a pause left without a resume frees them.
    virtual void StopPaused(AudioType audioType) = 0;
};
