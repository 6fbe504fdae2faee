/*
 * Keeps class descriptions under two keys, the registered name and the C++ type. Add() fills both
 * tables with pointers, so a description must outlive the registry.
 */
#include "engine/assets/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// The static pointer builds the description once, so each registry constructed gets the same
// address.
const TypeInfo& GameObjectType() {
    static const TypeInfo* const info = detail::MakeTypeInfo<GameObject, void>(
        "GameObject", TypeKind::Object,
        [](auto& b) { b.template Member<&GameObject::SetActive>("SetActive"); });
    return *info;
}
}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    Add(GameObjectType());
}

const TypeInfo& TypeRegistry::Add(const TypeInfo& info) {
    auto [it, added] = byName_.emplace(info.name(), &info);
    // emplace leaves an existing entry alone: the same description passes again, while another
    // address under that name throws before byType_ is touched.
    if (!added && it->second != &info)
        throw std::logic_error("Two classes are registered under the name " + info.name());
    byType_[info.type()] = &info;
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& obj) const {
    // typeid of a reference gives the dynamic type, so an unregistered class gives null even when
    // its base is registered.
    return Find(typeid(obj));
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& entry : byName_) out.push_back(entry.second);
    // The hash map has no useful order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name() < b->name(); });
    return out;
}

}  // namespace engine
