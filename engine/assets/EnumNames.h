#pragma once
// Names of an enum's values, so that files write enums by name. Declare them once beside the enum,
// in the same namespace:
//
//     enum class AudioType { Sfx = 0, Music = 1, Voices = 2 };
//     KW_ENUM(AudioType, Sfx, Music, Voices)
//
// For an enum declared inside a class, write `friend KW_ENUM(...)` inside that class.

#include <array>
#include <span>
#include <string_view>

#include "engine/assets/ReflectionMacros.h"

namespace engine {

struct EnumName {
    const char* name;
    long long value;
};

// Found by argument-dependent lookup: KwEnumNames(E{}) returns the table.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    KwEnumNames(E{});
};

template <NamedEnum E>
std::span<const EnumName> EnumNames() {
    static constexpr auto table = KwEnumNames(E{});
    return table;
}

// The value's name, or null when the value has none.
template <NamedEnum E>
const char* EnumToString(E value) {
    for (const EnumName& n : EnumNames<E>())
        if (n.value == static_cast<long long>(value)) return n.name;
    return nullptr;
}

template <NamedEnum E>
bool EnumFromString(std::string_view name, E& out) {
    for (const EnumName& n : EnumNames<E>())
        if (name == n.name) {
            out = static_cast<E>(n.value);
            return true;
        }
    return false;
}

}  // namespace engine

#define KW_DETAIL_ENUM_ITEM(v) ::engine::EnumName{#v, static_cast<long long>(KwEnum::v)},

#define KW_ENUM(Enum, ...)                                                   \
    constexpr auto KwEnumNames(Enum) noexcept {                              \
        using KwEnum = Enum;                                                 \
        return std::array<::engine::EnumName, KW_DETAIL_COUNT(__VA_ARGS__)>{ \
            {KW_DETAIL_FOR_EACH(KW_DETAIL_ENUM_ITEM, __VA_ARGS__)}};         \
    }
