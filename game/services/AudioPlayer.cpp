/*
 * Plays one clip at a time on an audio source and frees itself when the clip is over. Play marks
 * the player busy and, for a sound that does not loop, starts a countdown that Update advances; at
 * the clip's length the state is reset and the player is idle again. A looping sound stays until
 * it is stopped or replaced.
 */
#include "game/services/AudioPlayer.h"

#include "engine/core/Time.h"
#include "game/core/EditorReference.h"

engine::AudioSource* AudioPlayer::Source() const {
    engine::AudioSource* source = audioSource.get_or_null();
    return CheckReference(*this, source != nullptr, "audioSource") ? source : nullptr;
}

void AudioPlayer::Play(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop,
                       const std::string& id) {
    engine::AudioSource* source = Source();
    if (!source) return;
    // Has to come before the fields are set, because stopping clears the sound id and the source's
    // clip.
    Stop();
    audioClip = clip;
    soundId = id;
    source->clip = std::move(clip);
    source->SetVolume(volume);
    source->loop = loop;
    source->Play();
    isPlaying = true;
    if (!loop) {
        startedCooldown = true;
        elapsedTime = 0;
    }
}

void AudioPlayer::Stop(const std::string& name) {
    if (IsPlayingWith(name)) Stop();
}

void AudioPlayer::Stop() {
    if (!isPlaying) return;
    if (engine::AudioSource* source = audioSource.get_or_null()) source->Stop();
    ResetState();
}

void AudioPlayer::ResetState() {
    isPlaying = false;
    isPaused = false;
    startedCooldown = false;
    elapsedTime = 0;
    soundId.clear();
    if (engine::AudioSource* source = audioSource.get_or_null()) source->clip = nullptr;
}

void AudioPlayer::Pause() {
    if (isPlaying) isPaused = true;
    // The elapsed time is kept: a 3-second clip paused after 1 second has 2 seconds left to count
    // after Resume.
    startedCooldown = false;
    if (engine::AudioSource* source = Source()) source->Pause();
}

void AudioPlayer::Resume() {
    engine::AudioSource* source = Source();
    if (!source) return;
    isPaused = false;
    source->UnPause();
    if (isPlaying && !source->loop) startedCooldown = true;
}

bool AudioPlayer::IsPlayingWith(const std::string& name) const {
    if (!isPlaying) return false;
    if (!soundId.empty() && soundId == name) return true;
    engine::AudioSource* source = audioSource.get_or_null();
    return audioClip && source && source->clip && source->clip->name == name;
}

void AudioPlayer::SetVolume(float volume) {
    if (engine::AudioSource* source = Source()) source->SetVolume(volume);
}

void AudioPlayer::Update() {
    if (!startedCooldown) return;
    // Unscaled time keeps the countdown independent of slowed or stopped game time.
    elapsedTime += engine::Time::unscaledDeltaTime();
    if (!audioClip || elapsedTime >= audioClip->length()) ResetState();
}
