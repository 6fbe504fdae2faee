#pragma once
// The engine's system languages by name ("English", "Vietnamese"), as the saved state, the
// settings pages and the localization files write them.

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Application.h"

class LanguageNames {
public:
    static std::string NameOf(engine::SystemLanguage language);
    // The language of exactly that name, or, with ignoreCase, of that name in any letter case.
    static std::optional<engine::SystemLanguage> Parse(std::string_view name,
                                                       bool ignoreCase = false);
};

// Localization and sound files write a language by its name.
template <>
struct engine::FieldCodec<engine::SystemLanguage> {
    static void Read(engine::SystemLanguage& v, const Json& j, ReadContext& ctx) {
        std::string name = fieldio::ReadString(j, ctx);
        auto language = LanguageNames::Parse(name);
        if (!language) ctx.Fail("\"" + name + "\" is not a system language");
        v = *language;
    }
};
