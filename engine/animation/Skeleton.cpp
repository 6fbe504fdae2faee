#include "engine/animation/Skeleton.h"

#include <stdexcept>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {
    if (!data_) throw std::invalid_argument("A skeleton needs skeleton data");
    for (const auto& s : data_->skinObjects()) skins_.push_back(std::make_unique<Skin>(*s));
    SetSlotsToSetupPose();
}

Skin* Skeleton::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins_)
        if (s->name() == skinName) return s.get();
    return nullptr;
}

Skin& Skeleton::MakeSkin(const std::string& skinName) {
    skins_.push_back(std::make_unique<Skin>(skinName));
    return *skins_.back();
}

void Skeleton::SetSkin(const std::string& skinName) {
    Skin* s = FindSkin(skinName);
    if (!s) throw std::invalid_argument("Skin not found: " + skinName);
    SetSkin(s);
}

void Skeleton::SetSkin(Skin* newSkin) {
    if (newSkin == skin_) return;
    Skin* old = skin_;
    skin_ = newSkin;
    if (!newSkin) return;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        if (!old) {
            const std::string& setup = data_->slots[i].setupAttachment;
            if (!setup.empty())
                if (const std::string* a = newSkin->GetAttachment(i, setup)) Show(i, setup, a);
            continue;
        }
        const std::string& name = slots_[i].name;
        if (name.empty()) continue;
        const std::string* was = old->GetAttachment(i, name);
        if (!was || *was != slots_[i].attachment) continue;
        if (const std::string* a = newSkin->GetAttachment(i, name)) Show(i, name, a);
    }
}

void Skeleton::SetSlotsToSetupPose() {
    slots_.resize(data_->slots.size());
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const std::string& setup = data_->slots[i].setupAttachment;
        Show(i, setup, setup.empty() ? nullptr : Resolve(skin_, i, setup));
    }
}

const std::string* Skeleton::Resolve(const Skin* from, int slotIndex,
                                     const std::string& name) const {
    if (from)
        if (const std::string* a = from->GetAttachment(slotIndex, name)) return a;
    if (const Skin* d = defaultSkin()) return d->GetAttachment(slotIndex, name);
    return nullptr;
}

void Skeleton::Show(int slotIndex, const std::string& name, const std::string* attachment) {
    Slot& s = slots_[slotIndex];
    s.name = attachment ? name : std::string();
    s.attachment = attachment ? *attachment : std::string();
}

}  // namespace engine
