#pragma once
// Makes the mixer's voices heard through SDL_mixer, best effort: a voice that starts plays its
// clip's WAV file on a free channel; a voice that stops, pauses or changes volume does the same
// on its channel. Without a sound device, or for a clip without a file, nothing is heard and the
// game goes on.

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() const { return open_; }
    void Play(const AudioMixer& mixer);

private:
    struct Playing {
        int channel;
        float lastTime;
        bool paused;
    };
    Mix_Chunk* Chunk(const std::string& path);

    bool open_ = false;
    bool subsystem_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file did not load
    std::map<int, Playing> playing_;            // by source id
    std::vector<int> owner_;                    // the source id on each channel, 0 for none
};

}  // namespace engine
