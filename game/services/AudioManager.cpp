/*
 * Plays sounds by id on fixed lists of audio sources. InitAudios has to run first, since it fills
 * the id tables that playing and stopping look in; a play call then finds the entry, picks a
 * source and gives it the clip, the volume and the loop flag. A source carries no id, so stopping
 * and querying find it again by the name of its clip. Two lists record the sources held by a
 * pause, and effects and music pass over those sources when they look for a free one.
 */
#include "game/services/AudioManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace {

using Source = AudioManager::Source;

bool Holds(const std::vector<Source>& set, engine::AudioSource* source) {
    return std::find(set.begin(), set.end(), source) != set.end();
}

// Adds a source at most once, so pausing twice leaves a single record of it.
void Put(std::vector<Source>& set, engine::AudioSource* source) {
    if (!Holds(set, source)) set.emplace_back(source);
}

void Take(std::vector<Source>& set, engine::AudioSource* source) {
    std::erase_if(set, [source](const Source& s) { return s == source; });
}

// Compares names, not pointers, so entries whose clips share a name match each other's sources. A
// source without a clip matches nothing.
bool ClipNamed(const engine::AudioSource& source, AudioData& entry) {
    return source.clip && source.clip->name == entry.GetAudioClipName();
}

}  // namespace

AudioManager::AudioManager() {
    sfxClips.reserve(10);
    musicClips.reserve(10);
    voiceClips.reserve(30);
}

void AudioManager::InitAudios() {
    // Taken before the container is checked, so unmuting has volumes to restore even when there is
    // no sound table.
    initSfxVolume = sfxVolume;
    initMusicVolume = musicVolume;
    initVoiceVolume = voiceVolume;
    if (!audioContainer) {
        sfxClips.clear();
        musicClips.clear();
        voiceClips.clear();
        engine::Log::Error("AudioManager has no audioContainer; no sound can play");
        return;
    }
    audioContainer->SortByType(sfxClips, musicClips, voiceClips);
}

AudioData* AudioManager::Lookup(const std::unordered_map<std::string, AudioData*>& table,
                                const char* kind, const std::string& id) {
    auto it = table.find(id);
    if (it != table.end()) return it->second;
    engine::Log::Warning(std::string(kind) + " with id " + id + " not found");
    return nullptr;
}

void AudioManager::PlayOn(std::vector<Source>& sources, AudioData& entry, float volume, bool loop) {
    for (Source& ref : sources) {
        engine::AudioSource* source = ref.get_or_null();
        // A held source counts as taken: given a new clip, it would lose the sound it is waiting
        // to resume. With the first source playing, the second held and the third idle, the sound
        // goes to the third.
        if (!source || Holds(pausedAudioSource, source) || Holds(pausedSfxAudioSources, source) ||
            source->isPlaying())
            continue;
        source->SetVolume(volume);
        source->loop = loop;
        source->clip = entry.GetAudioClip();
        source->Play();
        // Started held, so that it sounds when all sound is unpaused.
        if (isPaused) {
            // The record lets UnpauseAllSound reach this source, and keeps the next PlayOn from
            // choosing it again.
            Put(pausedAudioSource, source);
            source->Pause();
        }
        // One source per call; without this return the sound would start on every free source of
        // the list.
        return;
    }
    // Every source is taken: the sound is dropped.
}

void AudioManager::PlaySfx(const std::string& id, bool loop) {
    if (id.empty()) return;
    if (AudioData* entry = Lookup(sfxClips, "Sfx", id)) PlayOn(sfxSources, *entry, sfxVolume, loop);
}

void AudioManager::PlayMusic(const std::string& id, bool loop) {
    if (id.empty()) return;
    if (AudioData* entry = Lookup(musicClips, "Music", id))
        PlayOn(musicSources, *entry, musicVolume, loop);
}

void AudioManager::PlayVoice(const std::string& id, bool loop) {
    if (id.empty()) return;
    AudioData* entry = Lookup(voiceClips, "Voice", id);
    if (!entry) return;
    engine::AudioSource* source = voiceSource.get_or_null();
    if (!source) {
        engine::Log::Error("AudioManager has no voiceSource; the voice " + id + " is not played");
        return;
    }
    source->clip = entry->GetAudioClip();
    source->loop = loop;
    source->SetVolume(voiceVolume);
    source->Play();
    // The new voice has replaced the one that was held, so the old record of the hold goes too.
    Take(pausedAudioSource, source);
}

void AudioManager::StopSound(const std::string& id) {
    // One id may stand in more than one table, so all three kinds are tried.
    StopMusic(id);
    StopSfx(id);
    StopVoice(id);
}

void AudioManager::StopOn(std::vector<Source>& sources,
                          const std::unordered_map<std::string, AudioData*>& table,
                          const std::string& id) {
    auto it = table.find(id);
    if (it == table.end()) return;
    for (Source& ref : sources) {
        engine::AudioSource* source = ref.get_or_null();
        // The loop goes on after a match, because an effect started several times can be sounding
        // on several sources, and each of them has to stop.
        if (!source || !ClipNamed(*source, *it->second)) continue;
        Take(pausedAudioSource, source);
        source->Stop();
        // Without its clip the source no longer matches this name in later stops and queries.
        source->clip = nullptr;
    }
}

void AudioManager::StopMusic(const std::string& id) {
    StopOn(musicSources, musicClips, id);
}

void AudioManager::StopSfx(const std::string& id) {
    StopOn(sfxSources, sfxClips, id);
}

void AudioManager::StopVoice(const std::string& id) {
    engine::AudioSource* source = voiceSource.get_or_null();
    if (!source) return;
    Take(pausedAudioSource, source);
    if (!source->clip || id.empty()) return;
    auto it = voiceClips.find(id);
    if (it == voiceClips.end() || !ClipNamed(*source, *it->second)) return;
    source->Stop();
    source->clip = nullptr;
}

void AudioManager::ApplyVolume(std::vector<Source>& sources, float volume) {
    for (Source& ref : sources)
        if (engine::AudioSource* source = ref.get_or_null()) source->SetVolume(volume);
}

void AudioManager::MuteSfx() {
    // The fields are zeroed as well as the sources: sounds started while muted take their volume
    // from the fields, and IsSfxMuted reads them.
    sfxVolume = 0;
    voiceVolume = 0;
    ApplyVolume(sfxSources, sfxVolume);
    if (engine::AudioSource* voice = voiceSource.get_or_null()) voice->SetVolume(voiceVolume);
}

void AudioManager::UnmuteSfx() {
    // With a captured volume of 0.8, muting sets 0 and this sets 0.8 again. A captured volume of 0
    // stays 0 and still reads as muted.
    sfxVolume = initSfxVolume;
    voiceVolume = initVoiceVolume;
    ApplyVolume(sfxSources, sfxVolume);
    if (engine::AudioSource* voice = voiceSource.get_or_null()) voice->SetVolume(voiceVolume);
}

void AudioManager::MuteMusic() {
    musicVolume = 0;
    ApplyVolume(musicSources, musicVolume);
}

void AudioManager::UnmuteMusic() {
    musicVolume = initMusicVolume;
    ApplyVolume(musicSources, musicVolume);
}

void AudioManager::PauseAllSfx() {
    for (Source& ref : sfxSources) {
        engine::AudioSource* source = ref.get_or_null();
        if (!source || !source->isPlaying()) continue;
        source->Pause();
        Put(pausedSfxAudioSources, source);
    }
    // The voice is paused along with the effects but not entered in their held list; UnpauseAllSfx
    // reaches it directly.
    if (engine::AudioSource* voice = voiceSource.get_or_null()) voice->Pause();
}

void AudioManager::UnpauseAllSfx() {
    for (Source& ref : sfxSources) {
        engine::AudioSource* source = ref.get_or_null();
        if (!source) continue;
        source->UnPause();
        Take(pausedSfxAudioSources, source);
    }
    if (engine::AudioSource* voice = voiceSource.get_or_null()) voice->UnPause();
}

void AudioManager::PauseAllSound() {
    isPaused = true;
    auto hold = [this](engine::AudioSource* source) {
        // Idle sources are not recorded, so UnpauseAllSound resumes only what was playing at the
        // pause or was started during it.
        if (!source || !source->isPlaying()) return;
        Put(pausedAudioSource, source);
        source->Pause();
    };
    for (Source& ref : sfxSources) hold(ref.get_or_null());
    for (Source& ref : musicSources) hold(ref.get_or_null());
    hold(voiceSource.get_or_null());
}

void AudioManager::UnpauseAllSound() {
    isPaused = false;
    for (Source& ref : pausedAudioSource)
        if (engine::AudioSource* source = ref.get_or_null()) source->UnPause();
    pausedAudioSource.clear();
}

bool AudioManager::PlayingWith(std::vector<Source>& sources, AudioData& entry) {
    for (Source& ref : sources) {
        engine::AudioSource* source = ref.get_or_null();
        if (source && ClipNamed(*source, entry)) return source->isPlaying();
    }
    return false;
}

bool AudioManager::IsPlayingSfx(const std::string& id) {
    if (id.empty()) return false;
    // An unknown id reads as not playing, without the warning that Lookup logs for a play call.
    auto it = sfxClips.find(id);
    return it != sfxClips.end() && PlayingWith(sfxSources, *it->second);
}

bool AudioManager::IsPlayingMusic(const std::string& id) {
    auto it = musicClips.find(id);
    if (it == musicClips.end())
        throw std::out_of_range("The given key '" + id + "' was not present in the music table");
    return PlayingWith(musicSources, *it->second);
}
