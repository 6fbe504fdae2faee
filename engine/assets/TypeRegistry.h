#pragma once
// The closed table of classes that files may name. Filled by explicit registration calls at
// start-up (see Reflection.h for why nothing registers itself).

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/TypeInfo.h"

namespace engine {

class TypeRegistry {
public:
    // The program's registry. It starts with the engine's own method table of GameObject
    // (SetActive), so event lists can target objects as well as components.
    static TypeRegistry& Instance();

    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Registering a class again is harmless; another class under a taken name is an error.
    template <class T>
    const TypeInfo& Register() {
        return Add(T::KwStaticType());
    }
    const TypeInfo& Add(const TypeInfo& info);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered class of an object's dynamic type.
    const TypeInfo* FindFor(const Object& obj) const;
    // Every registered class, by name.
    std::vector<const TypeInfo*> All() const;

private:
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine
