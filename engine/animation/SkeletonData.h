#pragma once
// The loaded data of a skeleton: its slots, its animations by name (each with a duration and the
// events keyed on it) and its skins by name, the one named "default" being the default skin.
// Shared by every skeleton made from it.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Skin.h"
#include "engine/core/Object.h"

namespace engine {

// An event keyed on an animation; `name` is the name of its definition.
struct SkeletonEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationClip {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEvent> events;  // sorted by time: add through AddEvent

    void AddEvent(SkeletonEvent event);
};

struct SlotData {
    std::string name;
    std::string setupAttachment;  // empty: the slot shows nothing in the setup pose
};

class SkeletonData final : public Object {
public:
    static constexpr const char* kDefaultSkinName = "default";
    static std::shared_ptr<SkeletonData> Create(const std::string& name);

    std::vector<SlotData> slots;
    int FindSlot(const std::string& slotName) const;  // -1 when there is none

    // Adding a name again replaces the animation.
    SkeletonAnimationClip& AddAnimation(const std::string& animationName, float duration);
    const SkeletonAnimationClip* FindAnimation(const std::string& animationName) const;
    const std::vector<std::unique_ptr<SkeletonAnimationClip>>& animations() const { return animations_; }

    // Adding a name again gives the skin already there.
    Skin& AddSkin(const std::string& skinName);
    Skin* FindSkin(const std::string& skinName) const;
    Skin* defaultSkin() const { return FindSkin(kDefaultSkinName); }
    const std::vector<std::unique_ptr<Skin>>& skins() const { return skins_; }

protected:
    void RunDestroy() override { MarkDestroyed(); }

private:
    // Held by pointer: track entries and skeletons keep pointers to them.
    std::vector<std::unique_ptr<SkeletonAnimationClip>> animations_;
    std::vector<std::unique_ptr<Skin>> skins_;
};

}  // namespace engine
