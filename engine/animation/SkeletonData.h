#pragma once
// The loaded data of a skeleton: its slots, its animations by name (each with a duration and the
// events keyed on it) and its skins by name, the one named "default" being the default skin.
// Shared by every skeleton made from it. A data asset: files give slots, animations and skins.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Skin.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "engine/math/Vector2.h"

namespace engine {

// An event keyed on an animation; `name` is the name of its definition.
struct SkeletonEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    KW_STRUCT(SkeletonEvent, time, name, intValue, floatValue, stringValue)
};

// From `time` on, the slot shows the attachment of that name (empty: nothing), until its next
// key. Stepwise: attachments do not blend.
struct SlotAttachmentKey {
    std::string slot;
    float time = 0;
    std::string attachment;
    KW_STRUCT(SlotAttachmentKey, slot, time, attachment)
};
// Where the slot is at `time`; between two keys of a slot its place runs linearly, before the
// first and after the last it holds.
struct SlotPlaceKey {
    std::string slot;
    float time = 0;
    Vector2 offset{};
    float turn = 0;
    KW_STRUCT(SlotPlaceKey, slot, time, offset, turn)
};

struct SkeletonAnimationClip {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEvent> events;  // sorted by time: add through AddEvent
    // Sorted by time when a file is read.
    std::vector<SlotAttachmentKey> attachmentKeys{};
    std::vector<SlotPlaceKey> placeKeys{};

    void AddEvent(SkeletonEvent event);
    KW_STRUCT(SkeletonAnimationClip, name, duration, events, attachmentKeys, placeKeys)
};

// A slot shows its attachment (a sprite's path) centred at `offset` from the skeleton's object,
// turned by `turn` degrees; slots are drawn by increasing `order`, ties in slot order.
struct SlotData {
    std::string name;
    std::string setupAttachment;  // empty: the slot shows nothing in the setup pose
    Vector2 offset{};
    float turn = 0;
    int order = 0;
    KW_STRUCT(SlotData, name, setupAttachment, offset, turn, order)
};

// A skin as files give it; the data makes the skin objects from these when enabled.
struct SkinAttachment {
    std::string slot;
    std::string name;
    std::string attachment;
    KW_STRUCT(SkinAttachment, slot, name, attachment)
};
struct SkinData {
    std::string name;
    std::vector<SkinAttachment> attachments;
    std::vector<std::string> bones;
    std::vector<std::string> constraints;
    KW_STRUCT(SkinData, name, attachments, bones, constraints)
};

class SkeletonData final : public DataAsset {
public:
    static constexpr const char* kDefaultSkinName = "default";
    static std::shared_ptr<SkeletonData> Create(const std::string& name);

    std::vector<SlotData> slots;
    int FindSlot(const std::string& slotName) const;  // -1 when there is none

    std::vector<SkeletonAnimationClip> animations;
    // Adding a name again replaces the animation. The reference lasts until the next addition.
    SkeletonAnimationClip& AddAnimation(const std::string& animationName, float duration);
    const SkeletonAnimationClip* FindAnimation(const std::string& animationName) const;

    // The skins of a file, made into skin objects by OnEnable.
    std::vector<SkinData> skins;
    // Adding a name again gives the skin already there.
    Skin& AddSkin(const std::string& skinName);
    Skin* FindSkin(const std::string& skinName) const;
    Skin* defaultSkin() const { return FindSkin(kDefaultSkinName); }
    const std::vector<std::unique_ptr<Skin>>& skinObjects() const { return skinObjects_; }

    // After a file is read: events sorted, skins made. Throws std::invalid_argument for a skin
    // attachment naming a slot the data lacks.
    void OnEnable() override;

    KW_REFLECT(SkeletonData, DataAsset, slots, animations, skins)

private:
    // Held by pointer: skeletons keep pointers to them.
    std::vector<std::unique_ptr<Skin>> skinObjects_;
};

}  // namespace engine
