#pragma once

#include <string>

#include "engine/assets/Reflection.h"
#include "game/services/LanguageNames.h"

// One text of a key in one language.
struct LocalizationString {
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::string value;
    KW_STRUCT(LocalizationString, language, value)
};
