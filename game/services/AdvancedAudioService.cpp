/*
 * Plays sounds by name, with a clip table, a player pool and a volume for each of the three audio
 * types. Initialize has to run before Play, since it fills the tables and records the volumes that
 * Unmute restores. A player receives its volume when a sound starts, so muting changes both the
 * stored volume and the players. Pausing, resuming, stopping paused sounds and muting treat
 * effects and voices as one group; playing and the queries keep them apart.
 */
#include "game/services/AdvancedAudioService.h"

#include <stdexcept>

#include "engine/core/Log.h"

AdvancedAudioService::AdvancedAudioService() {
    // Room set aside to avoid rehashing while the tables fill, not a limit on the number of clips.
    sfxClips.reserve(10);
    musicClips.reserve(10);
    voiceClips.reserve(30);
}

void AdvancedAudioService::CheckType(AudioType audioType) {
    switch (audioType) {
        case AudioType::Sfx:
        case AudioType::Music:
        case AudioType::Voices:
            return;
    }
    // Reached by a value that is none of the three cases, such as an integer cast to the enum.
    throw std::out_of_range("audioType: " + std::to_string(static_cast<int>(audioType)) +
                            " is not an audio type");
}

AdvancedAudioService::Pool& AdvancedAudioService::PoolOf(AudioType audioType) {
    CheckType(audioType);
    if (audioType == AudioType::Music) return musicPlayers;
    return audioType == AudioType::Voices ? voicePlayers : sfxPlayers;
}

std::unordered_map<std::string, AudioData*>& AdvancedAudioService::TableOf(AudioType audioType) {
    CheckType(audioType);
    if (audioType == AudioType::Music) return musicClips;
    return audioType == AudioType::Voices ? voiceClips : sfxClips;
}

float AdvancedAudioService::VolumeOf(AudioType audioType) const {
    CheckType(audioType);
    if (audioType == AudioType::Music) return musicVolume;
    return audioType == AudioType::Voices ? voiceVolume : sfxVolume;
}

// Asking for Sfx or Voices reaches both pools, so pausing effects pauses voices too; Music reaches
// its own pool alone. Empty references are skipped.
template <class F>
void AdvancedAudioService::ForPlayersOf(AudioType audioType, F&& action) {
    CheckType(audioType);
    auto each = [&](Pool& pool) {
        for (auto& player : pool)
            if (AudioPlayer* p = player.get_or_null()) action(*p);
    };
    if (audioType == AudioType::Music) {
        each(musicPlayers);
    } else {
        each(sfxPlayers);
        each(voicePlayers);
    }
}

void AdvancedAudioService::Initialize() {
    // The starting volumes are recorded on the first call alone. A repeat call made while muted
    // would otherwise record 0, and Unmute would then restore silence.
    if (!initialized_) {
        initSfxVolume = sfxVolume;
        initMusicVolume = musicVolume;
        initVoiceVolume = voiceVolume;
        initialized_ = true;
    }
    if (!audioContainer) {
        // The tables hold raw pointers to container entries, so none may stay behind when there is
        // no container.
        sfxClips.clear();
        musicClips.clear();
        voiceClips.clear();
        engine::Log::Error("AdvancedAudioService has no audioContainer; no sound can play");
        return;
    }
    audioContainer->SortByType(sfxClips, musicClips, voiceClips);
}

void AdvancedAudioService::Play(const std::string& audioClipName, AudioType audioType, bool loop) {
    if (audioClipName.empty()) return;
    // A bad type throws here, before any player is touched; an empty name has already returned
    // without that check.
    auto& table = TableOf(audioType);
    Pool& pool = PoolOf(audioType);
    const float volume = VolumeOf(audioType);
    // Effects may sound together, each on a free player. Music and voices share one player per
    // type, so a new track or line goes to the player that had the last one.
    const AudioPlayMode mode =
        audioType == AudioType::Sfx ? AudioPlayMode::Overlap : AudioPlayMode::Single;

    auto it = table.find(audioClipName);
    if (it == table.end()) {
        engine::Log::Warning("Can not find audio clip: " + audioClipName);
        return;
    }
    // A player with no clip would be silent and, looping, busy for good: drop the sound instead.
    std::shared_ptr<engine::AudioClip> clip = it->second->GetAudioClip();
    if (!clip) {
        engine::Log::Warning("Audio entry has no clip for the current language: " + audioClipName);
        return;
    }

    if (mode == AudioPlayMode::Single) {
        AudioPlayer* first = pool.empty() ? nullptr : pool.front().get_or_null();
        if (!first) {
            engine::Log::Warning("AdvancedAudioService has no player for the sound: " +
                                 audioClipName);
            return;
        }
        // The player is not asked whether it is busy: the new sound is handed to it regardless.
        first->Play(clip, volume, loop, audioClipName);
        return;
    }
    // The first idle player in pool order takes the sound: with players 0 and 1 busy, player 2
    // gets it. The same name may play on several at once.
    for (auto& ref : pool) {
        AudioPlayer* player = ref.get_or_null();
        if (player && !player->IsPlaying()) {
            player->Play(clip, volume, loop, audioClipName);
            return;
        }
    }
    // Every sound-effect player is busy: the sound is dropped.
}

void AdvancedAudioService::Stop(const std::string& audioClipName) {
    // No type is given, so the name is offered to the players of all three pools.
    for (Pool* pool : {&sfxPlayers, &musicPlayers, &voicePlayers})
        for (auto& ref : *pool)
            if (AudioPlayer* player = ref.get_or_null()) player->Stop(audioClipName);
}

// Per-sound volume and pausing are not part of this service.
void AdvancedAudioService::SetVolume(const std::string&, float, AudioType) {}
void AdvancedAudioService::Pause(const std::string&) {}
void AdvancedAudioService::Resume(const std::string&) {}
void AdvancedAudioService::Pause() {}
void AdvancedAudioService::Resume() {}

void AdvancedAudioService::Pause(AudioType audioType) {
    ForPlayersOf(audioType, [](AudioPlayer& p) { p.Pause(); });
}

void AdvancedAudioService::Resume(AudioType audioType) {
    ForPlayersOf(audioType, [](AudioPlayer& p) { p.Resume(); });
}

void AdvancedAudioService::StopPaused(AudioType audioType) {
    ForPlayersOf(audioType, [](AudioPlayer& p) {
        // Sounds started after the pause are not flagged as paused and play on.
        if (p.isPaused) p.Stop();
    });
}

void AdvancedAudioService::Mute(AudioType audioType) {
    if (audioType == AudioType::Music) {
        // The stored volume drops as well, so music started while muted begins silent; the call at
        // the end silences what is already playing.
        musicVolume = 0;
    } else {
        // Checked before the assignments, so an unknown type throws with the volumes unchanged.
        CheckType(audioType);
        sfxVolume = 0;
        voiceVolume = 0;
    }
    ForPlayersOf(audioType, [](AudioPlayer& p) { p.SetVolume(0); });
}

void AdvancedAudioService::Unmute(AudioType audioType) {
    CheckType(audioType);
    if (audioType == AudioType::Music) {
        musicVolume = initMusicVolume;
        for (auto& ref : musicPlayers)
            if (AudioPlayer* p = ref.get_or_null()) p->SetVolume(musicVolume);
        return;
    }
    // Effects and voices come back together but each at its own recorded volume, hence two loops
    // instead of one shared action.
    sfxVolume = initSfxVolume;
    voiceVolume = initVoiceVolume;
    for (auto& ref : sfxPlayers)
        if (AudioPlayer* p = ref.get_or_null()) p->SetVolume(sfxVolume);
    for (auto& ref : voicePlayers)
        if (AudioPlayer* p = ref.get_or_null()) p->SetVolume(voiceVolume);
}

bool AdvancedAudioService::IsPlaying(const std::string& audioClipName, AudioType audioType) {
    // Searches the given type's pool alone: a voice line is not found when asked for as Sfx.
    for (auto& ref : PoolOf(audioType))
        if (AudioPlayer* p = ref.get_or_null(); p && p->IsPlayingWith(audioClipName)) return true;
    return false;
}

bool AdvancedAudioService::IsMuted(AudioType audioType) {
    // Reads the stored volume, so a type configured at 0 counts as muted without any call to Mute.
    return VolumeOf(audioType) <= 0;
}
