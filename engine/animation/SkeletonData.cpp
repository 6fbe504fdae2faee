/*
 * Finds slots, animations and skins by name, and turns what a file gave into the form skeletons
 * use. The lookups scan in order and give the first match. OnEnable puts the keys in time order,
 * which Skeleton::ApplyKeys needs, and then builds skin objects whose attachments are keyed by
 * slot index, so the slots must be filled in before it runs.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/ClipClock.h"

namespace engine {

void SkeletonAnimationClip::AddEvent(SkeletonEvent event) {
    InsertKeyed(events, duration, std::move(event));
}

std::shared_ptr<SkeletonData> SkeletonData::Create(const std::string& name) {
    auto d = std::make_shared<SkeletonData>();
    d->name = name;
    return d;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

SkeletonAnimationClip& SkeletonData::AddAnimation(const std::string& animationName,
                                                  float duration) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(duration >= 0))
        throw std::invalid_argument("An animation cannot have a negative duration");
    for (auto& a : animations)
        if (a.name == animationName) {
            // Replaced in place, dropping the old clip's events and keys.
            a = SkeletonAnimationClip{animationName, duration, {}};
            return a;
        }
    animations.push_back(SkeletonAnimationClip{animationName, duration, {}});
    return animations.back();
}

const SkeletonAnimationClip* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

Skin& SkeletonData::AddSkin(const std::string& skinName) {
    if (Skin* s = FindSkin(skinName)) return *s;
    skinObjects_.push_back(std::make_unique<Skin>(skinName));
    return *skinObjects_.back();
}

Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (auto& s : skinObjects_)
        if (s->name() == skinName) return s.get();
    return nullptr;
}

void SkeletonData::OnEnable() {
    for (auto& a : animations) {
        // A negative or NaN duration from a file becomes 0 instead of failing the load. This comes
        // first because the event sort takes the duration.
        if (!(a.duration >= 0)) a.duration = 0;
        SortKeyed(a.events, a.duration);
        auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
        // Keys with equal times keep their file order, and ApplyKeys lets the later of them win.
        std::stable_sort(a.attachmentKeys.begin(), a.attachmentKeys.end(), byTime);
        std::stable_sort(a.placeKeys.begin(), a.placeKeys.end(), byTime);
    }
    for (const SkinData& d : skins) {
        // Entries that share a name fill one skin, the later attachments replacing earlier ones
        // under the same slot and name.
        Skin& skin = AddSkin(d.name);
        for (const SkinAttachment& a : d.attachments) {
            int slot = FindSlot(a.slot);
            if (slot < 0)
                throw std::invalid_argument("Skin " + d.name + " names a missing slot: " + a.slot);
            skin.SetAttachment(slot, a.name, a.attachment);
        }
        // Bones and constraints go in through a skin without attachments, so that AddSkin drops
        // the repeated names.
        Skin extra("");
        extra.bones = d.bones;
        extra.constraints = d.constraints;
        skin.AddSkin(extra);
    }
}

}  // namespace engine
