#pragma once
// The languages the game offers, in the order the settings step through them.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Application.h"

class LocalizableLanguages {
public:
    static constexpr std::array<std::string_view, 14> LanguageList = {
        "Vietnamese", "English", "Japanese", "Chinese",    "Korean", "Portuguese", "French",
        "Russian",    "Dutch",   "Spanish",  "Indonesian", "Thai",   "Italian",    "Arabic"};

    static bool IsOffered(engine::SystemLanguage language);
    // The language to set at start-up from the text saved under "Language": a saved name of an
    // offered language, in any letter case; else the device's language when the game offers it;
    // else English, so a device in a language without texts still shows the game in words. A
    // saved text that names no offered language is reported and treated as missing.
    static engine::SystemLanguage StartLanguage(const std::string& saved);
};
