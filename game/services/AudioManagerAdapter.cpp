/*
 * Translates audio calls that carry a sound type into the manager's separate calls for effects,
 * music and voices. Each forwarded call first asks Manager for the live pointer; when there is
 * none, the call does nothing or answers false. Sfx and Voices share one path for muting, pausing,
 * queries and stopping paused sounds, and part only in Play.
 */
#include "game/services/AudioManagerAdapter.h"

#include "engine/core/Log.h"

// InitAudios fills the tables that playing needs. An adapter made by the default constructor skips
// this, so whoever assigns its manager must initialise it. A null manager is accepted here and
// reported at the first forwarded call.
AudioManagerAdapter::AudioManagerAdapter(AudioManager* manager) : audioManager(manager) {
    if (manager) manager->InitAudios();
}

AudioManager* AudioManagerAdapter::Manager() const {
    AudioManager* manager = audioManager.get_or_null();
    if (!manager)
        engine::Log::Error("AudioManagerAdapter has no AudioManager; the call is dropped");
    return manager;
}

void AudioManagerAdapter::Play(const std::string& audioClipName, AudioType audioType, bool loop) {
    AudioManager* m = Manager();
    if (!m) return;
    switch (audioType) {
        case AudioType::Sfx:
            m->PlaySfx(audioClipName, loop);
            break;
        case AudioType::Music:
            m->PlayMusic(audioClipName, loop);
            break;
        case AudioType::Voices:
            m->PlayVoice(audioClipName, loop);
            break;
    }
}

void AudioManagerAdapter::Stop(const std::string& audioClipName) {
    // No type is given, so StopSound looks for the id among all three kinds.
    if (AudioManager* m = Manager()) m->StopSound(audioClipName);
}

// Per-sound volume and pausing are not part of this service.
void AudioManagerAdapter::SetVolume(const std::string&, float, AudioType) {}
void AudioManagerAdapter::Pause(const std::string&) {}
void AudioManagerAdapter::Resume(const std::string&) {}

void AudioManagerAdapter::Pause(AudioType audioType) {
    AudioManager* m = Manager();
    if (m && (audioType == AudioType::Sfx || audioType == AudioType::Voices)) m->PauseAllSfx();
}

void AudioManagerAdapter::Resume(AudioType audioType) {
    AudioManager* m = Manager();
    if (m && (audioType == AudioType::Sfx || audioType == AudioType::Voices)) m->UnpauseAllSfx();
}

void AudioManagerAdapter::Pause() {
    if (AudioManager* m = Manager()) m->PauseAllSound();
}

void AudioManagerAdapter::Resume() {
    if (AudioManager* m = Manager()) m->UnpauseAllSound();
}

void AudioManagerAdapter::Mute(AudioType audioType) {
    AudioManager* m = Manager();
    if (!m) return;
    if (audioType == AudioType::Music)
        m->MuteMusic();
    else if (audioType == AudioType::Sfx || audioType == AudioType::Voices)
        m->MuteSfx();
}

void AudioManagerAdapter::Unmute(AudioType audioType) {
    AudioManager* m = Manager();
    if (!m) return;
    if (audioType == AudioType::Music)
        m->UnmuteMusic();
    else if (audioType == AudioType::Sfx || audioType == AudioType::Voices)
        m->UnmuteSfx();
}

bool AudioManagerAdapter::IsPlaying(const std::string& audioClipName, AudioType audioType) {
    AudioManager* m = Manager();
    if (!m) return false;
    // An id missing from the music table throws here, while an unknown effect id just gives false.
    if (audioType == AudioType::Music) return m->IsPlayingMusic(audioClipName);
    // Voices look in the effects, as the manager always did: a voice reads as not playing.
    if (audioType == AudioType::Sfx || audioType == AudioType::Voices)
        return m->IsPlayingSfx(audioClipName);
    return false;
}

bool AudioManagerAdapter::IsMuted(AudioType audioType) {
    AudioManager* m = Manager();
    if (!m) return false;
    if (audioType == AudioType::Music) return m->IsMusicMuted();
    if (audioType == AudioType::Sfx || audioType == AudioType::Voices) return m->IsSfxMuted();
    return false;
}

void AudioManagerAdapter::StopPaused(AudioType audioType) {
    AudioManager* m = Manager();
    if (!m) return;
    auto stop = [m](engine::AudioSource* source) {
        if (!source || !source->isPaused()) return;
        // Both records go before the source stops. One left behind would make PlayOn pass over
        // this source as held, though it has nothing left to resume.
        std::erase(m->pausedAudioSource, source);
        std::erase(m->pausedSfxAudioSources, source);
        source->Stop();
    };
    if (audioType == AudioType::Music) {
        for (auto& ref : m->musicSources) stop(ref.get_or_null());
    } else if (audioType == AudioType::Sfx || audioType == AudioType::Voices) {
        for (auto& ref : m->sfxSources) stop(ref.get_or_null());
        stop(m->voiceSource.get_or_null());
    }
}
