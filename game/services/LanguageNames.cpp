/*
 * Turns system languages into the engine's names for them and back. Parsing compares the text with
 * the engine's own name of one value after another, so no second table of names has to be kept in
 * step.
 */
#include "game/services/LanguageNames.h"

namespace {

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Language names are plain ASCII letters.
        if (ignoreCase) {
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string LanguageNames::NameOf(engine::SystemLanguage language) {
    return engine::ToString(language);
}

std::optional<engine::SystemLanguage> LanguageNames::Parse(std::string_view name, bool ignoreCase) {
    // The scan includes Unknown itself, so its name parses too; a language numbered after Unknown
    // would not be found.
    constexpr int last = static_cast<int>(engine::SystemLanguage::Unknown);
    for (int i = 0; i <= last; ++i) {
        auto language = static_cast<engine::SystemLanguage>(i);
        if (SameName(engine::ToString(language), name, ignoreCase)) return language;
    }
    return std::nullopt;
}
