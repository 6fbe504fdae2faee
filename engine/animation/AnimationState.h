#pragma once
// The animations a skeleton plays, on numbered tracks. Setting an animation on a track replaces
// what the track plays; adding one queues it after the track's last entry. The state raises
// notices when an entry starts, completes a pass (every pass when it loops), ends (is replaced,
// cleared or followed by the next queued entry) and when a track passes a keyed event. Each
// notice is an engine listener list (engine/events/ListenerList.h): add and remove handlers by id,
// bind them to an owner; a failing handler is logged and the others still hear the notice.
// Headless there is no mixing: a change of animation is immediate.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ClipClock.h"
#include "engine/animation/SkeletonData.h"
#include "engine/events/ListenerList.h"

namespace engine {

class TrackEntry {
public:
    const SkeletonAnimationClip& animation() const { return animation_; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    // Seconds on the track before it starts (AddAnimation) or, for a queued entry, the time of
    // the entry before it at which it takes over.
    float delay() const { return delay_; }
    // Seconds played since the entry started, loops included.
    float trackTime() const { return trackTime_; }
    // Position within the animation.
    float animationTime() const { return clock_.time(); }
    // At least one pass has completed.
    bool isComplete() const { return clock_.completedPasses() > 0; }
    const TrackEntry* next() const { return next_.get(); }

private:
    friend class AnimationState;
    SkeletonAnimationClip animation_;  // a copy: the data's list may change meanwhile
    int track_ = 0;
    bool loop_ = false;
    float delay_ = 0;
    float trackTime_ = 0;
    ClipClock clock_;
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<SkeletonData> data);

    // Both throw std::invalid_argument for a name the data lacks and std::out_of_range for a
    // negative track.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName,
                                             bool loop);
    // A delay of 0 or less counts from the end of the last entry's animation (its current pass
    // when it loops); with an empty track the entry starts after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& animationName, bool loop,
                                             float delay);
    void ClearTrack(int track);
    void ClearTracks();
    // What the track plays, or null.
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by `delta` seconds; a step below 0 counts as 0.
    void Update(float delta);

    ListenerList<TrackEntry&> Start{"start notice handler"};
    ListenerList<TrackEntry&> Complete{"complete notice handler"};
    ListenerList<TrackEntry&> End{"end notice handler"};
    ListenerList<TrackEntry&, const SkeletonEvent&> Event{"animation event handler"};

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        float wait = 0;        // before the current entry starts
        unsigned version = 0;  // bumped whenever the current entry is replaced or cleared
    };
    std::shared_ptr<TrackEntry> Make(int track, const std::string& animationName, bool loop);
    Track& TrackAt(int track);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void UpdateTrack(int track, float delta);
    // False when a notice replaced or cleared the track's entry.
    bool Play(int track, TrackEntry& entry, float step);

    std::shared_ptr<SkeletonData> data_;
    std::vector<Track> tracks_;
};

}  // namespace engine
