#pragma once
// One voice of a sound pool. A player is taken from Play until it is stopped or, for a clip that
// does not loop, until the clip's length has passed in unscaled time (a pause holds the count).

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"

class AudioPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;
    // Taken: from Play until stopped or run out.
    engine::Fresh<bool> isPlaying;
    // Taken and held by a Pause until Resume or Stop.
    engine::Fresh<bool> isPaused;
    // The free-after-length countdown is running.
    engine::Fresh<bool> startedCooldown;
    engine::Fresh<float> elapsedTime;
    // The clip last started.
    std::shared_ptr<engine::AudioClip> audioClip;
    // The sound id the service started it with, so a sound can be stopped by its id even when
    // its clip is named otherwise.
    std::string soundId;

    void Play(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop,
              const std::string& id = std::string());
    // Stops when it plays that sound (by clip name or by sound id).
    void Stop(const std::string& name);
    void Stop();
    void ResetState();
    void Pause();
    void Resume();
    // Taken, by a clip of that name or a sound of that id.
    bool IsPlayingWith(const std::string& name) const;
    bool IsPlaying() const { return isPlaying; }
    void SetVolume(float volume);

    void Update() override;

    KW_REFLECT(AudioPlayer, engine::Behaviour, audioSource)

private:
    // The source, or null with an error line when the scene left it unset.
    engine::AudioSource* Source() const;
};
