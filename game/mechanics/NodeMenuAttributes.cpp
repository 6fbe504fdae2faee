/*
 * Keeps one program-wide list of menu tags for node members. Tag checks the member against the
 * type's reflection data before appending, and throws std::invalid_argument on a mismatch; TagsOf
 * and All read the same list back.
 */
#include "game/mechanics/NodeMenuAttributes.h"

#include <stdexcept>

#include "engine/assets/TypeInfo.h"

namespace {

// Built on first use, so a tag added during another file's static initialisation still finds a
// live list.
std::vector<NodeMenu::Mark>& Marks() {
    static std::vector<NodeMenu::Mark> marks;
    return marks;
}

[[noreturn]] void Refuse(const engine::TypeInfo& type, std::string_view member,
                         const std::string& why) {
    throw std::invalid_argument("Node menu tag on " + type.name() + "." + std::string(member) +
                                ": " + why);
}

}  // namespace

void NodeMenu::Tag(const engine::TypeInfo& type, std::string_view member,
                   std::shared_ptr<const NodeMenuAttribute> attribute) {
    if (!attribute) Refuse(type, member, "no attribute given");
    if (attribute->target() == NodeMenuAttribute::Target::Field) {
        if (!type.FindField(member)) Refuse(type, member, "not a reflected field");
        // An attached-to tag names a second field, which must exist on the same type; for other
        // field tags the cast gives null and the test is skipped.
        auto* attached = dynamic_cast<const AttachedToAttribute*>(attribute.get());
        if (attached && !type.FindField(attached->AttachedToFieldName))
            Refuse(type, member, "no field " + attached->AttachedToFieldName + " to attach to");
    } else if (!type.FindMethod(member)) {
        Refuse(type, member, "not a bindable method");
    }
    Marks().push_back({type.name(), std::string(member), std::move(attribute)});
}

// The pointers are borrowed from the list's shared attributes, so they stay good when a later Tag
// makes the vector reallocate; references to the marks themselves do not.
std::vector<const NodeMenuAttribute*> NodeMenu::TagsOf(std::string_view type,
                                                       std::string_view member) {
    std::vector<const NodeMenuAttribute*> out;
    for (const Mark& m : Marks())
        if (m.type == type && m.member == member) out.push_back(m.attribute.get());
    return out;
}

const std::vector<NodeMenu::Mark>& NodeMenu::All() {
    return Marks();
}
