#pragma once
// An animation clip as the animator plays it: a length, whether it loops, and the events keyed at
// times along it. The curves themselves are the backend's business. A data asset: files give the
// fields below.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"

namespace engine {

// At `time` seconds the animator calls the bindable method `functionName` on the components of
// its object, passing the parameter of the kind that method takes (a bool reads intParameter).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    KW_STRUCT(AnimationEvent, time, functionName, stringParameter, floatParameter, intParameter)
};

class AnimationClip final : public DataAsset {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float lengthSeconds, bool looping = false);
    static std::shared_ptr<AnimationClip> Create(const std::string& name, float length,
                                                 bool looping = false);

    // Seconds; below 0 reads as 0.
    float length = 0;
    bool loop = false;
    // Sorted by time, within the clip: add through AddEvent (a file's list is sorted when read).
    std::vector<AnimationEvent> events;

    float Length() const { return length > 0 ? length : 0; }
    void AddEvent(AnimationEvent event);

    void OnEnable() override;

    KW_REFLECT(AnimationClip, DataAsset, length, loop, events)
};

}  // namespace engine
