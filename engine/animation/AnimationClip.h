#pragma once
// An animation clip as the animator plays it: a length, whether it loops, and the events keyed at
// times along it. The curves themselves are the backend's business. A data asset: files give the
// fields below.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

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

// What a clip may key on the animator's object: its local position, turn (degrees about z) and
// scale, and its sprite renderer's sprite and alpha.
enum class ClipProperty { LocalPosition, Turn, Scale, Sprite, Alpha };
ENGINE_ENUM_NAMES(ClipProperty, LocalPosition, Turn, Scale, Sprite, Alpha)

// The position and scale read `value`, the turn and alpha its x, a sprite key `sprite`. Between
// two keys of a property numbers run linearly and sprites change at their key; before the first
// key and after the last the property holds.
struct ClipKey {
    ClipProperty property = ClipProperty::LocalPosition;
    float time = 0;
    Vector3 value{};
    std::shared_ptr<Sprite> sprite{};
    KW_STRUCT(ClipKey, property, time, value, sprite)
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
    // Sorted by time when a file is read.
    std::vector<ClipKey> keys{};

    float Length() const { return length > 0 ? length : 0; }
    void AddEvent(AnimationEvent event);
    // Poses `target` as the keys give it `time` seconds in; a sprite or alpha key without a
    // sprite renderer on the object changes nothing.
    void ApplyKeys(float time, GameObject& target) const;

    void OnEnable() override;

    KW_REFLECT(AnimationClip, DataAsset, length, loop, events, keys)
};

}  // namespace engine
