#pragma once
// The game's sound service: three pools of players (sound effects, music, voices), the sound
// table by id and type, and a volume per type. Sound effects take the first idle player and are
// dropped when every player is busy; music and voices always take the first player of their pool,
// replacing what it played. Call Initialize once before registering the service.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/services/AudioContainer.h"
#include "game/services/AudioPlayer.h"
#include "game/services/IAudioService.h"

class AdvancedAudioService : public engine::Behaviour, public IAudioService {
public:
    enum class AudioPlayMode { Overlap = 0, Single = 1 };

    AdvancedAudioService();

    float sfxVolume = 1;
    float musicVolume = 1;
    float voiceVolume = 1;
    std::shared_ptr<AudioContainer> audioContainer;
    std::vector<engine::Ref<AudioPlayer>> sfxPlayers;
    std::vector<engine::Ref<AudioPlayer>> musicPlayers;
    std::vector<engine::Ref<AudioPlayer>> voicePlayers;

    // Captured by the first Initialize; Unmute restores them.
    float initSfxVolume = 0;
    float initMusicVolume = 0;
    float initVoiceVolume = 0;

    std::unordered_map<std::string, AudioData*> sfxClips;
    std::unordered_map<std::string, AudioData*> musicClips;
    std::unordered_map<std::string, AudioData*> voiceClips;

    // Captures the volumes (the first time only, so a later call while muted cannot make the
    // silence the volume to restore) and sorts the table's entries by type; of two entries with
    // one id in one type, the first stays.
    void Initialize();

    void Play(const std::string& audioClipName, AudioType audioType, bool loop = false) override;
    // Stops every busy player of the three pools that plays that sound, named by its clip or by
    // its id.
    void Stop(const std::string& audioClipName) override;
    void SetVolume(const std::string& audioClipName, float volume, AudioType audioType) override;
    void Pause(const std::string& audioClipName) override;
    void Resume(const std::string& audioClipName) override;
    // Sfx and Voices act on both the sound-effect and the voice pool; Music on the music pool.
    void Pause(AudioType audioType) override;
    void Resume(AudioType audioType) override;
    void Pause() override;
    void Resume() override;
    void Mute(AudioType audioType) override;
    void Unmute(AudioType audioType) override;
    bool IsPlaying(const std::string& audioClipName, AudioType audioType) override;
    bool IsMuted(AudioType audioType) override;
    void StopPaused(AudioType audioType) override;

    KW_REFLECT(AdvancedAudioService, engine::Behaviour, sfxVolume, musicVolume, voiceVolume,
               audioContainer, sfxPlayers, musicPlayers, voicePlayers)

private:
    using Pool = std::vector<engine::Ref<AudioPlayer>>;
    // Throws std::out_of_range naming audioType for a value outside the three.
    static void CheckType(AudioType audioType);
    Pool& PoolOf(AudioType audioType);
    std::unordered_map<std::string, AudioData*>& TableOf(AudioType audioType);
    float VolumeOf(AudioType audioType) const;
    // Sfx and Voices share their switches; Music has its own.
    template <class F>
    void ForPlayersOf(AudioType audioType, F&& action);

    engine::Fresh<bool> initialized_;
};
