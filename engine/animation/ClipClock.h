#pragma once
// The play position of one clip, shared by the animator and the skeleton tracks: advances through
// the clip, reports each keyed time it passes and each pass it completes.
//
// Within a pass the keys in (previous, new] fire; the first step of a pass also takes the key at
// its very start, so a key at 0 fires once per pass and a key at the clip's length fires as the
// pass completes. A clip that does not loop holds at its end after its single pass.

#include <algorithm>
#include <vector>

namespace engine {

class ClipClock {
public:
    // Passes one frame may complete, so a tiny looping clip cannot stall the frame.
    static constexpr int kMaxPassesPerStep = 64;

    // Starts a new pass at `time` seconds (kept within the clip by the caller).
    void Restart(float time) {
        time_ = time;
        fresh_ = true;
        done_ = false;
        passes_ = 0;
        ++generation_;
    }

    // Ends the Advance in progress where it stands (called from inside its callbacks).
    void Interrupt() { ++generation_; }

    float time() const { return time_; }
    int completedPasses() const { return passes_; }
    bool done() const { return done_; }
    // Bumped by every Restart: a callback that restarts the clock ends the step that called it.
    unsigned generation() const { return generation_; }

    // `keys` are the key times sorted ascending; onKey gets the index of each key passed,
    // onPass is called when a pass completes. Negative or non-finite steps count as 0.
    template <class OnKey, class OnPass>
    void Advance(float dt, float length, bool loop, const std::vector<float>& keys, OnKey&& onKey,
                 OnPass&& onPass) {
        if (!(dt > 0)) dt = 0;
        if (done_) return;
        const unsigned gen = generation_;
        for (int guard = 0;; ++guard) {
            float from = time_;
            float to = from + dt;
            bool ends = !(to < length);
            if (ends) to = length;
            for (size_t i = 0; i < keys.size(); ++i) {
                float k = keys[i];
                if (k > to) break;
                if (k < from || (k == from && !fresh_)) continue;
                onKey(i);
                if (generation_ != gen) return;
            }
            fresh_ = false;
            time_ = to;
            dt = dt > to - from ? dt - (to - from) : 0;
            if (!ends) return;
            ++passes_;
            bool again = loop && length > 0;
            if (!again) done_ = true;
            onPass();
            if (generation_ != gen || !again) return;
            time_ = 0;
            fresh_ = true;
            if (guard + 1 >= kMaxPassesPerStep) return;
        }
    }

private:
    float time_ = 0;
    bool fresh_ = true;
    bool done_ = false;
    int passes_ = 0;
    unsigned generation_ = 0;
};

// Inserts a keyed item (its `time` kept within 0..length) so that `items` and `times` stay sorted
// by time; items at the same time keep the order they were added in.
template <class Item>
void InsertKeyed(std::vector<Item>& items, std::vector<float>& times, float length, Item item) {
    item.time = item.time > 0 ? std::min(item.time, length) : 0.0f;
    auto at = std::upper_bound(times.begin(), times.end(), item.time);
    auto index = at - times.begin();
    times.insert(at, item.time);
    items.insert(items.begin() + index, std::move(item));
}

}  // namespace engine
