#pragma once
// The per-engine audio state: every source that is playing or paused, advanced once a frame in
// real time, and a journal of what was started and stopped. A backend reads the voices to make
// them heard; headless, the state itself is the result.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;
class AudioSource;

// What a backend needs of one sounding source.
struct AudioVoice {
    int sourceId = 0;  // the source's instance id, stable while it plays
    const AudioClip* clip = nullptr;
    float time = 0;
    float volume = 0;  // 0 when muted
    float pitch = 1;
    bool loop = false;
    bool paused = false;
};

enum class AudioEventKind { Play, Stop, Pause, UnPause, End };

struct AudioEvent {
    AudioEventKind kind;
    int sourceId;
    std::string clipName;
    int frame;
};

class AudioMixer : public EngineService {
public:
    explicit AudioMixer(Engine& engine);
    ~AudioMixer() override;
    static AudioMixer& Current() { return Engine::Current().Get<AudioMixer>(); }

    // The sources playing or paused, in no particular order.
    std::vector<AudioVoice> Voices() const;
    int voiceCount() const { return static_cast<int>(sources_.size()); }

    // The latest events, oldest first; a long run keeps only the last kJournalLimit.
    static constexpr size_t kJournalLimit = 4096;
    const std::deque<AudioEvent>& journal() const { return journal_; }
    int Count(AudioEventKind kind, const std::string& clipName) const;
    void ClearJournal() { journal_.clear(); }

private:
    friend class AudioSource;
    void Attach(AudioSource* s);
    void Detach(AudioSource* s);
    void Record(AudioEventKind kind, const AudioSource& s);
    void Advance(float dt);

    Engine& engine_;
    int hook_;
    std::vector<AudioSource*> sources_;
    std::deque<AudioEvent> journal_;
};

}  // namespace engine
