/*
 * Stores a skin's attachments in a map keyed by slot index and name together, so the same name can
 * stand for different attachments on different slots.
 */
#include "engine/animation/Skin.h"

#include <algorithm>

namespace engine {

void Skin::SetAttachment(int slotIndex, const std::string& attachmentName, std::string attachment) {
    attachments_[{slotIndex, attachmentName}] = std::move(attachment);
}

const std::string* Skin::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    auto it = attachments_.find({slotIndex, attachmentName});
    // Points into the map: it stays valid until Clear, and setting the same key again changes the
    // string it points to.
    return it == attachments_.end() ? nullptr : &it->second;
}

void Skin::AddSkin(const Skin& other) {
    if (&other == this) return;
    for (const auto& [key, value] : other.attachments_) attachments_[key] = value;
    auto addOnce = [](std::vector<std::string>& to, const std::vector<std::string>& from) {
        // Names added by this call are searched too: {a} with {b, a, b} becomes {a, b}.
        for (const auto& s : from)
            if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
    };
    addOnce(bones, other.bones);
    addOnce(constraints, other.constraints);
}

void Skin::Clear() {
    attachments_.clear();
    bones.clear();
    constraints.clear();
}

}  // namespace engine
