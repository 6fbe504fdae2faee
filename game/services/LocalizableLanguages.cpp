/*
 * Picks the language the game starts in: the saved one, then the device's, then English, where the
 * first two count only if LanguageList holds their name.
 */
#include "game/services/LocalizableLanguages.h"

#include "engine/core/Log.h"
#include "game/services/LanguageNames.h"

bool LocalizableLanguages::IsOffered(engine::SystemLanguage language) {
    // The list holds names, not enum values, so an entry has to be spelled exactly as the engine
    // names the language.
    const std::string name = LanguageNames::NameOf(language);
    for (std::string_view offered : LanguageList)
        if (offered == name) return true;
    return false;
}

engine::SystemLanguage LocalizableLanguages::StartLanguage(const std::string& saved) {
    if (!saved.empty()) {
        auto language = LanguageNames::Parse(saved, true);
        if (language && IsOffered(*language)) return *language;
        // Written by an earlier start that took the device's language as it was.
        if (language)
            engine::Log::Warning("The saved language \"" + saved +
                                 "\" has no texts; using the device's language");
        else
            engine::Log::Warning("Unknown saved language \"" + saved +
                                 "\"; using the device's language");
    }
    // An empty saved text, as on a first start, comes straight here without a warning.
    engine::SystemLanguage device = engine::Application::systemLanguage();
    return IsOffered(device) ? device : engine::SystemLanguage::English;
}
