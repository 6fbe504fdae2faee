/*
 * Plays queued entries per track and raises notices while doing so. Update walks the tracks, and
 * each step goes through Play and, when the next entry is due, SetCurrent. Handlers may call back
 * into the state from any notice, which can replace an entry or grow tracks_. The code therefore
 * looks tracks up again by index after a notice and compares the track's version to learn whether
 * its entry was changed.
 */
#include "engine/animation/AnimationState.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AnimationState::AnimationState(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {
    if (!data_) throw std::invalid_argument("An animation state needs skeleton data");
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track < 0) throw std::out_of_range("track");
    // Growing the vector invalidates every Track reference held from before.
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    return tracks_[track];
}

// Checks the track and the name before any track is touched, so a call that throws here leaves the
// state as it was.
std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& animationName,
                                                 bool loop) {
    if (track < 0) throw std::out_of_range("track");
    const SkeletonAnimationClip* anim = data_->FindAnimation(animationName);
    if (!anim) throw std::invalid_argument("Animation not found: " + animationName);
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = *anim;
    e->track_ = track;
    e->loop_ = loop;
    return e;
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    Track& t = TrackAt(track);
    std::shared_ptr<TrackEntry> old = std::move(t.current);
    // The new entry is in place before End is raised, so a handler asking for the current entry
    // gets the new one.
    t.current = entry;
    t.wait = 0;
    ++t.version;
    unsigned version = t.version;
    if (old) {
        old->next_.reset();  // entries queued after it are dropped with it
        End.Raise(*old);
    }
    // If this call made the version 5 and an End handler set another animation, it is now 6 and
    // the replaced entry gets no Start.
    if (entry && tracks_[track].version == version) Start.Raise(*entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track,
                                                         const std::string& animationName,
                                                         bool loop) {
    auto e = Make(track, animationName, loop);
    SetCurrent(track, e);
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track,
                                                         const std::string& animationName,
                                                         bool loop, float delay) {
    auto e = Make(track, animationName, loop);
    Track& t = TrackAt(track);
    if (!t.current) {
        e->delay_ = delay > 0 ? delay : 0;
        SetCurrent(track, e);
        // Written after SetCurrent, which sets wait to 0.
        tracks_[track].wait = e->delay_;
        return e;
    }
    TrackEntry* last = t.current.get();
    while (last->next_) last = last->next_.get();
    if (delay <= 0) {
        float d = last->animation_.duration;
        float end = d;
        if (last->loop_ && d > 0)
            end = d * (1 + std::floor(last->trackTime_ / d));
        else if (last->trackTime_ > d)
            end = last->trackTime_;
        delay += end;
        if (delay < 0) delay = 0;
    }
    e->delay_ = delay;
    last->next_ = e;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    SetCurrent(track, nullptr);
}

void AnimationState::ClearTracks() {
    // The size is read again on each turn, since an End handler may add tracks.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current.get();
}

void AnimationState::Update(float delta) {
    // Written as a negation so that NaN also counts as 0.
    if (!(delta > 0)) delta = 0;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) UpdateTrack(i, delta);
}

// The caller must hold the entry, as a handler may drop it from the track. Handlers still read the
// track time from before this step, since it is added after the clock has advanced.
bool AnimationState::Play(int track, TrackEntry& entry, float step) {
    unsigned version = tracks_[track].version;
    auto changed = [&] { return tracks_[track].version != version; };
    const SkeletonAnimationClip& anim = entry.animation_;
    entry.clock_.Advance(
        step, anim.duration, entry.loop_, anim.events,
        [&](size_t i) {
            Event.Raise(entry, anim.events[i]);
            if (changed()) entry.clock_.Interrupt();
        },
        [&] {
            Complete.Raise(entry);
            if (changed()) entry.clock_.Interrupt();
        });
    entry.trackTime_ += step;
    return !changed();
}

void AnimationState::UpdateTrack(int track, float delta) {
    if (!tracks_[track].current) return;
    float& wait = tracks_[track].wait;
    if (wait > 0) {
        // With 0.25 s left to wait and a step of 0.5 s, the entry plays the remaining 0.25 s.
        float used = std::fmin(wait, delta);
        wait -= used;
        delta -= used;
        if (wait > 0) return;
    }
    // A step may run into the next queued entry; the rest of the step goes to it.
    for (;;) {
        std::shared_ptr<TrackEntry> entry = tracks_[track].current;  // held while notices run
        std::shared_ptr<TrackEntry> next = entry->next_;
        bool switches = next && entry->trackTime_ + delta >= next->delay_;
        // At track time 1.75 with the next entry due at 2, a step of 0.5 plays 0.25 here and
        // leaves 0.25 for the next. If the due time has already passed, the step is 0.
        float step = switches ? std::fmax(0.0f, next->delay_ - entry->trackTime_) : delta;
        if (!Play(track, *entry, step)) return;
        if (!switches) return;
        delta = std::fmax(0.0f, delta - step);
        SetCurrent(track, next);
        // A handler put something else on the track during the switch, so the rest of the step is
        // dropped.
        if (tracks_[track].current != next) return;
    }
}

}  // namespace engine
