#pragma once
// The earlier sound service: plain audio sources in place of pooled players, over the same sound
// table. Effects and music take the first free source of their list (nothing plays when every
// one is taken); voices always take the single voice source. A sound started while all sound is
// paused starts held, and sounds when all sound is unpaused. The game registers
// AdvancedAudioService instead; this one stays for scenes built on it.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/AudioContainer.h"

class AudioManager : public engine::Behaviour {
public:
    using Source = engine::Ref<engine::AudioSource>;

    AudioManager();

    float sfxVolume = 1;
    float musicVolume = 1;
    float voiceVolume = 1;
    std::shared_ptr<AudioContainer> audioContainer;
    std::vector<Source> sfxSources;
    std::vector<Source> musicSources;
    Source voiceSource;

    // Captured by InitAudios; unmuting restores them.
    float initSfxVolume = 0;
    float initMusicVolume = 0;
    float initVoiceVolume = 0;

    std::unordered_map<std::string, AudioData*> sfxClips;
    std::unordered_map<std::string, AudioData*> musicClips;
    std::unordered_map<std::string, AudioData*> voiceClips;

    // Held by a pause of all sound, or started while it lasts.
    std::vector<Source> pausedAudioSource;
    // Held by a pause of the effects.
    std::vector<Source> pausedSfxAudioSources;
    bool isPaused = false;

    void Init() { InitAudios(); }
    // Captures the volumes and sorts the table's entries by type; of two entries with one id in
    // one type, the first stays.
    void InitAudios();

    void PlaySfx(const std::string& id, bool loop = false);
    void PlayMusic(const std::string& id, bool loop = false);
    void PlayVoice(const std::string& id, bool loop = false);

    void StopSound(const std::string& id);
    void StopMusic(const std::string& id);
    void StopSfx(const std::string& id);
    void StopVoice(const std::string& id);

    // Effects and the voice share the effects' switch.
    void MuteSfx();
    void UnmuteSfx();
    void MuteMusic();
    void UnmuteMusic();
    bool IsSfxMuted() const { return sfxVolume <= 0; }
    bool IsMusicMuted() const { return musicVolume <= 0; }

    void PauseAllSfx();
    void UnpauseAllSfx();
    void PauseAllSound();
    void UnpauseAllSound();

    bool IsPlayingSfx(const std::string& id);
    // Throws std::out_of_range for an id that is not in the music table.
    bool IsPlayingMusic(const std::string& id);

    KW_REFLECT(AudioManager, engine::Behaviour, sfxVolume, musicVolume, voiceVolume, audioContainer,
               sfxSources, musicSources, voiceSource)

private:
    // The entry of the id, or null with the warning "<kind> with id <id> not found".
    static AudioData* Lookup(const std::unordered_map<std::string, AudioData*>& table,
                             const char* kind, const std::string& id);
    void PlayOn(std::vector<Source>& sources, AudioData& entry, float volume, bool loop);
    void StopOn(std::vector<Source>& sources,
                const std::unordered_map<std::string, AudioData*>& table, const std::string& id);
    static void ApplyVolume(std::vector<Source>& sources, float volume);
    // The playing state of the first source of the list whose clip is named like the entry's.
    static bool PlayingWith(std::vector<Source>& sources, AudioData& entry);
};
