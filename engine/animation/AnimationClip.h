#pragma once
// An animation clip as the animator plays it: a name, a length, whether it loops, and the events
// keyed at times along it. The curves themselves are the backend's business.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// At `time` seconds the animator calls the bindable method `functionName` on the components of
// its object, passing the parameter of the kind that method takes.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip final : public Object {
public:
    AnimationClip(std::string clipName, float lengthSeconds, bool looping = false);
    static std::shared_ptr<AnimationClip> Create(const std::string& name, float length,
                                                 bool looping = false);

    float length() const { return length_; }
    bool isLooping() const { return looping_; }

    // Events stay sorted by time; events at the same time keep the order they were added in.
    // A time outside the clip is kept within it.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }
    const std::vector<float>& eventTimes() const { return times_; }

protected:
    void RunDestroy() override { MarkDestroyed(); }

private:
    float length_;
    bool looping_;
    std::vector<AnimationEvent> events_;
    std::vector<float> times_;
};

}  // namespace engine
