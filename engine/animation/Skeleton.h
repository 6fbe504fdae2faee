#pragma once
// One skeleton made from shared skeleton data: the skin it wears, what each slot shows, and its
// colour (the alpha fades the whole skeleton). Each skeleton holds its own copies of the data's
// skins, so a skin changed on one (a storage of skin names empties and refills the worn one)
// leaves the data, other skeletons and the next play of a level as they were.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<SkeletonData> data);

    const std::shared_ptr<SkeletonData>& data() const { return data_; }

    Color color = Color::white();

    // The skin set, one of this skeleton's copies; null for none.
    Skin* skin() const { return skin_; }
    // This skeleton's copy of the data's skin of that name; null when the data has none.
    Skin* FindSkin(const std::string& skinName) const;
    Skin* defaultSkin() const { return FindSkin(SkeletonData::kDefaultSkinName); }
    // A new skin of this skeleton alone, found by name after the data's copies.
    Skin& MakeSkin(const std::string& skinName);
    // Throws std::invalid_argument for a name the data lacks.
    void SetSkin(const std::string& skinName);
    // With no skin set before, the slots take their setup attachments from the new skin; else
    // each slot showing an attachment of the old skin takes the new skin's of the same name.
    // Other slots are left as they are: SetSlotsToSetupPose resets them all.
    void SetSkin(Skin* newSkin);
    void SetSlotsToSetupPose();

    // What slot `index` shows (its attachment name and the attachment found for it), empty when
    // nothing.
    const std::string& AttachmentName(int slotIndex) const { return slots_.at(slotIndex).name; }
    const std::string& Attachment(int slotIndex) const { return slots_.at(slotIndex).attachment; }
    // Shows the attachment of that name from the worn skin, else the default skin (nothing when
    // neither has it, or for an empty name).
    void SetAttachment(int slotIndex, const std::string& attachmentName);
    // Where the slot is drawn: its data's place in the setup pose, then as animations key it.
    Vector2 SlotOffset(int slotIndex) const { return slots_.at(slotIndex).offset; }
    float SlotTurn(int slotIndex) const { return slots_.at(slotIndex).turn; }
    void SetSlotPlace(int slotIndex, Vector2 offset, float turn);
    // Poses the slots as `animation` keys them `time` seconds in.
    void ApplyKeys(const SkeletonAnimationClip& animation, float time);
    // Slot indices in drawing order.
    std::vector<int> DrawOrder() const;

private:
    struct Slot {
        std::string name;
        std::string attachment;
        Vector2 offset;
        float turn = 0;
    };
    // The attachment of the skin, else of the default skin; null when neither has one.
    const std::string* Resolve(const Skin* from, int slotIndex, const std::string& name) const;
    void Show(int slotIndex, const std::string& name, const std::string* attachment);

    std::shared_ptr<SkeletonData> data_;
    // Held by pointer: skin_ and callers keep pointers to them across moves of the skeleton.
    std::vector<std::unique_ptr<Skin>> skins_;
    Skin* skin_ = nullptr;
    std::vector<Slot> slots_;
};

}  // namespace engine
