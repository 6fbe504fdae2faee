#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {
    // Right after the clocks: a sound started during a frame has played one frame's time at the
    // next one.
    hook_ = engine.AddStageHook(FrameStage::Time,
                                [this] { Advance(engine_.time().unscaledDeltaTime); });
}

AudioMixer::~AudioMixer() {
    engine_.RemoveStageHook(hook_);
    for (AudioSource* s : sources_) {
        s->mixer_ = nullptr;
        s->mixerSlot_ = -1;
        s->state_ = AudioSource::State::Stopped;
    }
}

void AudioMixer::Attach(AudioSource* s) {
    s->mixer_ = this;
    s->mixerSlot_ = static_cast<int>(sources_.size());
    sources_.push_back(s);
}

void AudioMixer::Detach(AudioSource* s) {
    int slot = s->mixerSlot_;
    if (slot < 0) return;
    AudioSource* last = sources_.back();
    sources_[slot] = last;
    last->mixerSlot_ = slot;
    sources_.pop_back();
    s->mixer_ = nullptr;
    s->mixerSlot_ = -1;
}

void AudioMixer::Advance(float dt) {
    // A source that ends leaves the list, so walk from the back: the one moved into its slot has
    // already been advanced.
    for (size_t i = sources_.size(); i-- > 0;) sources_[i]->Advance(dt);
}

std::vector<AudioVoice> AudioMixer::Voices() const {
    std::vector<AudioVoice> out;
    out.reserve(sources_.size());
    for (const AudioSource* s : sources_) {
        AudioVoice v;
        v.sourceId = s->GetInstanceID();
        v.clip = s->clip.get();
        v.time = s->time();
        v.volume = s->mute ? 0 : std::clamp(s->volume, 0.0f, 1.0f);
        v.pitch = s->pitch > 0 ? s->pitch : 0;
        v.loop = s->loop;
        v.paused = s->isPaused();
        out.push_back(v);
    }
    return out;
}

void AudioMixer::Record(AudioEventKind kind, const AudioSource& s) {
    journal_.push_back({kind, s.GetInstanceID(), s.clip ? s.clip->name : std::string(),
                        engine_.time().frameCount});
    if (journal_.size() > kJournalLimit) journal_.pop_front();
}

int AudioMixer::Count(AudioEventKind kind, const std::string& clipName) const {
    int n = 0;
    for (const auto& e : journal_)
        if (e.kind == kind && e.clipName == clipName) ++n;
    return n;
}

}  // namespace engine
