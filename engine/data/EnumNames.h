#pragma once
// A name for each value of an enumeration, declared next to the enumeration:
//
//     enum class CurrencyType { Coin = 0, Hint = 1, BoosterTimer = 2 };
//     ENGINE_ENUM_NAMES(CurrencyType, Coin, Hint, BoosterTimer)
//
// at namespace scope, in the enumeration's namespace (for an enumeration nested in a class, in
// that class's namespace: ENGINE_ENUM_NAMES(Outer::Kind, A, B)). JSON writes such values by name
// and formatting shows the name.

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Applies macro(context, item) to every item; up to 256 items.
#define ENGINE_PARENS ()
#define ENGINE_EXPAND(...) \
    ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(__VA_ARGS__))))
#define ENGINE_EXPAND4(...) \
    ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(__VA_ARGS__))))
#define ENGINE_EXPAND3(...) \
    ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(__VA_ARGS__))))
#define ENGINE_EXPAND2(...) \
    ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__
#define ENGINE_FOR_EACH(macro, context, ...) \
    __VA_OPT__(ENGINE_EXPAND(ENGINE_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define ENGINE_FOR_EACH_STEP(macro, context, item, ...) \
    macro(context, item)                                \
        __VA_OPT__(ENGINE_FOR_EACH_AGAIN ENGINE_PARENS(macro, context, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN() ENGINE_FOR_EACH_STEP

#define ENGINE_ENUM_NAME_ENTRY(Enum, value) std::pair<Enum, std::string_view>{Enum::value, #value},
#define ENGINE_ENUM_NAMES(Enum, ...)                                                   \
    [[maybe_unused]] constexpr auto EngineEnumNames(const Enum*) {                     \
        return std::array{ENGINE_FOR_EACH(ENGINE_ENUM_NAME_ENTRY, Enum, __VA_ARGS__)}; \
    }

namespace engine {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(const E* e) {
    EngineEnumNames(e);
};

template <NamedEnum E>
std::optional<std::string_view> EnumToName(E value) {
    for (auto& [v, name] : EngineEnumNames(static_cast<const E*>(nullptr)))
        if (v == value) return name;
    return std::nullopt;
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (auto& [v, n] : EngineEnumNames(static_cast<const E*>(nullptr)))
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace engine
