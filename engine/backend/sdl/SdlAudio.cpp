/*
 * Play compares the mixer's current voices with what SDL_mixer is playing, then starts, adjusts or
 * halts channels to match. playing_ leads from a source to its channel and owner_ from a channel
 * back to its source, so the two must change together. Chunks are loaded on first use and kept
 * until the destructor.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

int ToMixVolume(float v) {
    // Clamping comes first, so 0.5 gives 64 of SDL_mixer's 128 and anything above 1 gives 128.
    return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    // The two flags are kept apart because the subsystem may start and the device still fail to
    // open; the destructor undoes only what succeeded.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open_ = subsystem_ && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!open_) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    owner_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Playback stops before the chunks it reads from are freed.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& path) {
    // The null entry goes in before loading, so a file that fails is tried and warned about once.
    auto [it, fresh] = chunks_.try_emplace(path, nullptr);
    if (fresh) {
        it->second = Mix_LoadWAV(path.c_str());
        if (!it->second) Log::Warning("Cannot play '" + path + "': " + Mix_GetError());
    }
    return it->second;
}

void SdlAudio::Play(const AudioMixer& mixer) {
    if (!open_) return;
    std::set<int> sounding;
    for (const AudioVoice& v : mixer.Voices()) {
        sounding.insert(v.sourceId);
        auto it = playing_.find(v.sourceId);
        // Played again from the start while still playing: the position went back.
        bool restarted = it != playing_.end() && !v.loop && v.time + 1e-3f < it->second.lastTime;
        // Dropping the entry makes the code below start the voice anew. A one-shot last seen at
        // 0.8 and now at 0 counts as restarted.
        if (it != playing_.end() && (restarted || owner_[it->second.channel] != v.sourceId)) {
            if (owner_[it->second.channel] == v.sourceId) {
                Mix_HaltChannel(it->second.channel);
                owner_[it->second.channel] = 0;
            }
            playing_.erase(it);
            it = playing_.end();
        }
        if (it == playing_.end()) {
            // A voice heard from its start; one that is already under way (or paused at its
            // start) has nothing to catch up on.
            if (v.paused || !v.clip || v.clip->sourcePath.empty()) continue;
            Mix_Chunk* chunk = Chunk(v.clip->sourcePath);
            if (!chunk) continue;
            int channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
            if (channel < 0 || channel >= kChannels) continue;  // every channel busy
            // A sound that ran to its end leaves its mark in owner_. Its source loses its entry
            // here, so it cannot later halt or change the newcomer's sound.
            if (owner_[channel]) playing_.erase(owner_[channel]);
            owner_[channel] = v.sourceId;
            it = playing_.emplace(v.sourceId, Playing{channel, v.time, false}).first;
        }
        Playing& p = it->second;
        Mix_Volume(p.channel, ToMixVolume(v.volume));
        if (v.paused != p.paused) {
            if (v.paused)
                Mix_Pause(p.channel);
            else
                Mix_Resume(p.channel);
            p.paused = v.paused;
        }
        p.lastTime = v.time;
    }
    // Sources absent from this call's voices are halted and forgotten. The channel is touched only
    // if it is still theirs.
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (sounding.count(it->first)) {
            ++it;
            continue;
        }
        if (owner_[it->second.channel] == it->first) {
            Mix_HaltChannel(it->second.channel);
            owner_[it->second.channel] = 0;
        }
        it = playing_.erase(it);
    }
}

}  // namespace engine
