#pragma once
// Presents an AudioManager as the game's sound service. Per-sound volume and pausing do nothing,
// and pausing or resuming one kind of sound acts on the effects (with the voice) only.

#include <string>

#include "engine/core/Ref.h"
#include "game/services/AudioManager.h"
#include "game/services/IAudioService.h"

class AudioManagerAdapter : public IAudioService {
public:
    AudioManagerAdapter() = default;
    // Keeps the manager and initialises it.
    explicit AudioManagerAdapter(AudioManager* manager);

    engine::Ref<AudioManager> audioManager;

    void Play(const std::string& audioClipName, AudioType audioType, bool loop = false) override;
    void Stop(const std::string& audioClipName) override;
    void SetVolume(const std::string& audioClipName, float volume, AudioType audioType) override;
    void Pause(const std::string& audioClipName) override;
    void Resume(const std::string& audioClipName) override;
    void Pause(AudioType audioType) override;
    void Resume(AudioType audioType) override;
    void Pause() override;
    void Resume() override;
    void Mute(AudioType audioType) override;
    void Unmute(AudioType audioType) override;
    bool IsPlaying(const std::string& audioClipName, AudioType audioType) override;
    bool IsMuted(AudioType audioType) override;
    // Stops the sources a pause of that kind holds: Sfx or Voices the effects held by a pause of
    // the effects and a paused voice; Music the paused music sources.
    void StopPaused(AudioType audioType) override;

private:
    // The manager, or null with an error line when it is gone.
    AudioManager* Manager() const;
};
