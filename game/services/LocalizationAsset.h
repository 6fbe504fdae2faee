#pragma once
// The texts of one key, one per language; the asset's name is the key.

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "game/services/LocalizationString.h"

class LocalizationAsset : public engine::DataAsset {
public:
    LocalizationAsset() { localizationStrings.reserve(10); }

    std::vector<LocalizationString> localizationStrings;

    bool Contains(engine::SystemLanguage language) const { return Get(language) != nullptr; }
    // The text of the first entry in that language, or an empty text.
    std::string GetString(engine::SystemLanguage language) const {
        const LocalizationString* entry = Get(language);
        return entry ? entry->value : std::string();
    }
    // The first entry in that language, or null.
    const LocalizationString* Get(engine::SystemLanguage language) const {
        for (const LocalizationString& s : localizationStrings)
            if (s.language == language) return &s;
        return nullptr;
    }

    KW_REFLECT(LocalizationAsset, engine::DataAsset, localizationStrings)
};
