#pragma once
// A named set of what a skeleton shows: attachments keyed by slot and attachment name, plus the
// bones and constraints that only this skin uses.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Skin {
public:
    explicit Skin(std::string skinName) : name_(std::move(skinName)) {}

    const std::string& name() const { return name_; }

    void SetAttachment(int slotIndex, const std::string& attachmentName, std::string attachment);
    // Null when the skin has nothing under that slot and name.
    const std::string* GetAttachment(int slotIndex, const std::string& attachmentName) const;
    int attachmentCount() const { return static_cast<int>(attachments_.size()); }

    std::vector<std::string> bones;
    std::vector<std::string> constraints;

    // Everything of `other` into this skin: its attachments replace those under the same slot
    // and name; bones and constraints are added once.
    void AddSkin(const Skin& other);
    void Clear();

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::string> attachments_;
};

}  // namespace engine
