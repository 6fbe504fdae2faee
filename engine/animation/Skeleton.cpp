/*
 * Keeps the pose of one skeleton: which attachment each slot shows and where it sits. slots_ runs
 * parallel to data_->slots, so one index serves both. What a slot shows is written in Show alone;
 * SetAttachment reaches it through Resolve, which asks the worn skin and then the default one.
 * ApplyKeys touches just the slots that a clip keys, so several clips can be applied in turn, the
 * later ones over the earlier.
 */
#include "engine/animation/Skeleton.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// The skins are copied before the setup pose is taken, because that pose looks its attachments up
// in the copies. No skin is worn yet, so here they come from the default skin.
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
    // Slots hold copies of the attachment strings, so setting the worn skin again after its
    // contents changed refreshes nothing; SetSlotsToSetupPose or SetAttachment does.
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
        // A slot changes over only if it shows what the old skin gives now. One filled from the
        // default skin under a name the old skin lacks stays as it is.
        if (!was || *was != slots_[i].attachment) continue;
        if (const std::string* a = newSkin->GetAttachment(i, name)) Show(i, name, a);
    }
}

void Skeleton::SetSlotsToSetupPose() {
    slots_.resize(data_->slots.size());
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const SlotData& d = data_->slots[i];
        SetAttachment(i, d.setupAttachment);
        SetSlotPlace(i, d.offset, d.turn);
    }
}

void Skeleton::SetAttachment(int slotIndex, const std::string& attachmentName) {
    Show(slotIndex, attachmentName,
         attachmentName.empty() ? nullptr : Resolve(skin_, slotIndex, attachmentName));
}

void Skeleton::SetSlotPlace(int slotIndex, Vector2 offset, float turn) {
    Slot& s = slots_.at(slotIndex);
    s.offset = offset;
    s.turn = turn;
}

void Skeleton::ApplyKeys(const SkeletonAnimationClip& animation, float time) {
    // The keys of each slot are taken in time order: the last attachment key reached wins, and
    // the place runs between the keys either side of `time`.
    std::vector<const SlotAttachmentKey*> shown(slots_.size(), nullptr);
    for (const SlotAttachmentKey& k : animation.attachmentKeys) {
        int slot = data_->FindSlot(k.slot);
        if (slot >= 0 && k.time <= time) shown[slot] = &k;
    }
    // A slot already showing the keyed name is skipped. A name that no skin has leaves the slot's
    // name empty, so it is looked up again on the next call.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] && slots_[i].name != shown[i]->attachment)
            SetAttachment(static_cast<int>(i), shown[i]->attachment);
    std::vector<const SlotPlaceKey*> before(slots_.size(), nullptr), after(slots_.size(), nullptr);
    for (const SlotPlaceKey& k : animation.placeKeys) {
        int slot = data_->FindSlot(k.slot);
        if (slot < 0) continue;
        if (k.time <= time)
            before[slot] = &k;
        else if (!after[slot])
            after[slot] = &k;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        // With keys on one side of `time` only, a and b are the same key: the span is 0, t stays 0
        // and the slot holds that key's place.
        const SlotPlaceKey* a = before[i] ? before[i] : after[i];
        const SlotPlaceKey* b = after[i] ? after[i] : before[i];
        if (!a) continue;
        // For keys at 1 s with turn 10 and at 3 s with turn 30, time 1.5 gives span 2, t 0.25 and
        // turn 15.
        float span = b->time - a->time;
        float t = span > 0 ? (time - a->time) / span : 0;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
        SetSlotPlace(static_cast<int>(i), a->offset + (b->offset - a->offset) * t,
                     a->turn + (b->turn - a->turn) * t);
    }
}

std::vector<int> Skeleton::DrawOrder() const {
    std::vector<int> order(slots_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The sort must be stable to keep ties in slot order: orders 2, 0, 2 give the indices 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [this](int x, int y) {
        return data_->slots[x].order < data_->slots[y].order;
    });
    return order;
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
    // Name and attachment are blanked together, so a slot has a name only while an attachment was
    // found for it; SetSkin relies on this when it skips unnamed slots.
    s.name = attachment ? name : std::string();
    s.attachment = attachment ? *attachment : std::string();
}

}  // namespace engine
