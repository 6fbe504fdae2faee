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

    // `keys` are items with a `time`, sorted by it; onKey gets the index of each key passed,
    // onPass is called when a pass completes. Negative or non-finite steps count as 0.
    template <class Key, class OnKey, class OnPass>
    void Advance(float dt, float length, bool loop, const std::vector<Key>& keys, OnKey&& onKey,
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
                float k = keys[i].time;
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

// Keyed items (events) are kept sorted by their `time`, which lies within 0..length; items at the
// same time keep the order they were added in.
inline float KeyTimeWithin(float time, float length) {
    return time > 0 ? std::min(time, length) : 0.0f;
}

template <class Item>
void InsertKeyed(std::vector<Item>& items, float length, Item item) {
    item.time = KeyTimeWithin(item.time, length);
    auto at = std::upper_bound(items.begin(), items.end(), item.time,
                               [](float t, const Item& x) { return t < x.time; });
    items.insert(at, std::move(item));
}

// For items filled in from elsewhere (a file).
template <class Item>
void SortKeyed(std::vector<Item>& items, float length) {
    for (Item& i : items) i.time = KeyTimeWithin(i.time, length);
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.time < b.time; });
}

}  // namespace engine
