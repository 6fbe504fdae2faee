/*
 * Runs the playback state of one source. Play attaches it to the mixer, whose per-frame Advance
 * moves the time on until the clip ends or Stop is called. A paused source stays attached, while
 * Release resets and detaches it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    // The mixer clears this pointer when it is destroyed first, so a source may outlive it.
    if (mixer_) mixer_->Detach(this);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // A restart drops the old playback without a Stop event, and does so even if there is no clip
    // to play next.
    if (state_ != State::Stopped) Release();
    if (!clip) return;
    if (!mixer_) AudioMixer::Current().Attach(this);
    state_ = State::Playing;
    time_ = 0;
    mixer_->Record(AudioEventKind::Play, *this);
}

void AudioSource::Stop() {
    if (state_ == State::Stopped) {
        time_ = 0;
        return;
    }
    // Recorded before Release, which clears mixer_ through Detach.
    mixer_->Record(AudioEventKind::Stop, *this);
    Release();
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    mixer_->Record(AudioEventKind::Pause, *this);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    mixer_->Record(AudioEventKind::UnPause, *this);
}

void AudioSource::SetTime(float seconds) {
    float len = clip ? clip->length() : 0;
    time_ = std::clamp(seconds, 0.0f, len);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Release() {
    state_ = State::Stopped;
    time_ = 0;
    if (mixer_) mixer_->Detach(this);
}

void AudioSource::Advance(float dt) {
    if (state_ != State::Playing) return;
    float len = clip ? clip->length() : 0;
    time_ += pitch > 0 ? dt * pitch : 0;
    if (time_ < len) return;
    if (loop && len > 0) {
        // Keeps the overshoot: at 2.25 in a 2 second clip, the loop goes on from 0.25.
        time_ = std::fmod(time_, len);
        return;
    }
    mixer_->Record(AudioEventKind::End, *this);
    Release();
}

}  // namespace engine
