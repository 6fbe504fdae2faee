#pragma once
// What the asset loader and the event lists know of a reflected class: its registered name, its
// base, its editor-set fields and its bindable methods. Built once per class by the KW_REFLECT or
// KW_STRUCT macro (Reflection.h).
//
// Field and method functions take the object as `void* self`: for classes derived from Object
// (components, data assets, game objects) that is the Object* of the instance; for plain structs
// it is the struct itself. One convention for every level of a class chain keeps the casts right
// under multiple inheritance.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class CloneMap;
class Component;
class Object;
class ReadContext;
struct ComponentTraits;

using Json = nlohmann::ordered_json;

// The constant argument of a listener set in data, or the value an event passes on.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgKind { None, Bool, Int, Float, String };

const char* ToString(ArgKind kind);

// The kind a parameter or event value of type A travels as; None for any other type.
template <class A>
constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<A, std::string>)
        return ArgKind::String;
    else
        return ArgKind::None;
}

struct FieldInfo {
    std::string name;
    void (*read)(void* self, const Json& value, ReadContext& ctx) = nullptr;
    // Null when the field holds no reference to objects of the same file.
    void (*remap)(void* self, const CloneMap& map) = nullptr;
    // Whether two objects hold the same value in the field (a copy holds its source's); null for
    // a kind that cannot tell (event lists).
    bool (*same)(const void* a, const void* b) = nullptr;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // `arg` holds the alternative of `this->arg` (monostate for None).
    void (*invoke)(void* self, const MethodArg& arg) = nullptr;
    // A method of two parameters is called only with a list of constants (a listener's
    // "arguments"); an enum parameter takes the name of its value. Its `invoke` only logs that.
    size_t arity = 0;
    // Whether the constants convert to the parameters, one by one.
    bool (*fits)(const std::vector<MethodArg>& args) = nullptr;
    // `args` fit.
    void (*invokeList)(void* self, const std::vector<MethodArg>& args) = nullptr;
};

namespace detail {
// What `invoke` of a method of two parameters does.
void ReportNeedsConstants();
}  // namespace detail

enum class TypeKind {
    Object,  // derived from engine::Object: components, data assets, game objects
    Struct,  // a plain value nested in a field
};

class TypeInfo {
public:
    TypeInfo(std::string name, TypeKind kind, std::type_index type, const TypeInfo* base);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // The name files use: the class as spelled in its macro, "::" written as ".".
    const std::string& name() const { return name_; }
    TypeKind kind() const { return kind_; }
    std::type_index type() const { return type_; }
    const TypeInfo* base() const { return base_; }
    bool IsA(const TypeInfo& other) const;

    // Own and inherited, in declaration order (bases first).
    const std::vector<const FieldInfo*>& fields() const { return allFields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    // Reads every member of a JSON object into the fields; unknown members are errors.
    void ReadFields(void* self, const Json& object, ReadContext& ctx) const;
    // Remaps the class's own reference fields (bases remap theirs through their own override).
    void RemapOwnFields(void* self, const CloneMap& map) const;
    // Remaps every reference field, own and inherited (plain structs).
    void RemapAllFields(void* self, const CloneMap& map) const;
    // Whether every field that can tell holds the same value in both (plain structs).
    bool SameFields(const void* a, const void* b) const;

    // Made by the loader; null for abstract classes and plain structs.
    std::shared_ptr<Object> (*create)() = nullptr;
    // Set for components.
    const ComponentTraits& (*componentTraits)() = nullptr;
    bool isComponent = false;
    bool isDataAsset = false;

private:
    template <class C>
    friend class TypeBuilder;
    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);
    void Freeze();  // builds the indexes once every member is added

    std::string name_;
    TypeKind kind_;
    std::type_index type_;
    const TypeInfo* base_;
    std::vector<FieldInfo> ownFields_;
    std::vector<MethodInfo> ownMethods_;
    std::vector<const FieldInfo*> allFields_;
    std::unordered_map<std::string_view, const FieldInfo*> fieldIndex_;
    std::unordered_map<std::string_view, const MethodInfo*> methodIndex_;
    std::vector<const FieldInfo*> ownRemaps_;
    std::vector<const FieldInfo*> allRemaps_;
};

}  // namespace engine
