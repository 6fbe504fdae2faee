#pragma once
// Plays one clip at a time. The position advances in real (unscaled) time, so a paused game
// (time scale 0) does not hold sounds back; a clip that does not loop stops at its end.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"

namespace engine {

class AudioMixer;

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    // Read within 0..1.
    float volume = 1;
    // The playback rate; below 0 reads as 0 (no reverse play).
    float pitch = 1;
    bool loop = false;
    bool mute = false;

    void SetVolume(float v);  // kept within 0..1

    // From the start of the clip. Does nothing without a clip; warns on a disabled source.
    void Play();
    // Back to the start, silent.
    void Stop();
    // Holds the position; isPlaying is false until UnPause.
    void Pause();
    void UnPause();

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Position in seconds within the clip.
    float time() const { return time_; }
    void SetTime(float seconds);  // kept within the clip

    void OnDisable() override;
    void OnDestroy() override;

    KW_REFLECT(AudioSource, Behaviour, clip, volume, pitch, loop, mute, Play, Stop, Pause, UnPause)

private:
    friend class AudioMixer;
    enum class State { Stopped, Playing, Paused };
    void Advance(float dt);  // called by the mixer
    void Release();          // out of the mixer, position back to 0

    // The playback: a copy is silent, it takes the settings only.
    Fresh<State, State::Stopped> state_;
    Fresh<float> time_;
    Fresh<AudioMixer*> mixer_;
    Fresh<int, -1> mixerSlot_;
};

}  // namespace engine
