/*
 * Checks how the system language is found: one test maps locale names to languages, the other
 * picks the locale name from the environment. Both run through tables of cases; the second changes
 * the process's environment and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Application.h"

using namespace engine;

// The language is the part before the first '_', '.' or '@', whatever its case: "EN_us" gives
// English. Unknown means a language was named but has no value; nullopt means none was named, as
// in "_US.UTF-8".
TEST(ApplicationTest, ALocaleNameGivesItsLanguage) {
    struct Case {
        const char* locale;
        std::optional<SystemLanguage> language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"pt_BR.UTF-8@euro", SystemLanguage::Portuguese},
        {"fr.ISO-8859-1", SystemLanguage::French},
        {"ja", SystemLanguage::Japanese},
        {"zh_TW.UTF-8", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},  // the old code for Hebrew
        {"EN_us", SystemLanguage::English},
        {"tlh_KL", SystemLanguage::Unknown},  // a language without a value
        // These name no language: the platform's default stands.
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"_US.UTF-8", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Application::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(ApplicationTest, MessagesLocaleIsLcAllElseLcMessagesElseLang) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The optional keeps unset apart from set but empty, and the string is a copy because setenv
    // may invalidate what getenv returned.
    std::optional<std::string> kept[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) kept[i] = v;

    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // nullptr stands for an unset variable.
    const Case cases[] = {
        {"fr_FR", "de_DE", "es_ES", "fr_FR"},
        {"", "de_DE", "es_ES", "de_DE"},  // set but empty counts as unset
        {nullptr, nullptr, "es_ES", "es_ES"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        // EXPECT rather than ASSERT, so a failure does not leave the test before the environment
        // is restored.
        EXPECT_EQ(Application::MessagesLocale(), c.expected) << c.expected;
    }

    for (int i = 0; i < 3; ++i) {
        if (kept[i])
            setenv(names[i], kept[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}
