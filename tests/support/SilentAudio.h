/*
 * Gives the audio service's calls empty bodies and keeps no state, so a call made here leaves
 * nothing to query later.
 */
#pragma once
// An audio service that plays nothing; fixtures override what they want to watch.

#include "game/services/IAudioService.h"

class SilentAudio : public IAudioService {
public:
    void Play(const std::string&, AudioType, bool) override {}
    void Stop(const std::string&) override {}
    void SetVolume(const std::string&, float, AudioType) override {}
    void Pause(const std::string&) override {}
    void Resume(const std::string&) override {}
    void Pause(AudioType) override {}
    void Resume(AudioType) override {}
    void Pause() override {}
    void Resume() override {}
    void Mute(AudioType) override {}
    void Unmute(AudioType) override {}
    // False even right after Play, just as IsMuted stays false after Mute; a fixture that needs a
    // sound to count as playing must override this.
    bool IsPlaying(const std::string&, AudioType) override { return false; }
    bool IsMuted(AudioType) override { return false; }
    void StopPaused(AudioType) override {}
};
