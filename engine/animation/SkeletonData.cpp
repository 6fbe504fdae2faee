#include "engine/animation/SkeletonData.h"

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

SkeletonAnimationClip& SkeletonData::AddAnimation(const std::string& animationName, float duration) {
    if (!(duration >= 0)) throw std::invalid_argument("An animation cannot have a negative duration");
    for (auto& a : animations_)
        if (a->name == animationName) {
            *a = SkeletonAnimationClip{animationName, duration, {}};
            return *a;
        }
    animations_.push_back(std::make_unique<SkeletonAnimationClip>());
    animations_.back()->name = animationName;
    animations_.back()->duration = duration;
    return *animations_.back();
}

const SkeletonAnimationClip* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (auto& a : animations_)
        if (a->name == animationName) return a.get();
    return nullptr;
}

Skin& SkeletonData::AddSkin(const std::string& skinName) {
    if (Skin* s = FindSkin(skinName)) return *s;
    skins_.push_back(std::make_unique<Skin>(skinName));
    return *skins_.back();
}

Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (auto& s : skins_)
        if (s->name() == skinName) return s.get();
    return nullptr;
}

}  // namespace engine
