#include <gtest/gtest.h>

#include <string>

#include "ServicesFixture.h"
#include "game/core/LocalizableLanguages.h"
#include "game/core/LocalizationManagerAdapter.h"
#include "game/core/ServiceTypes.h"

namespace {

// The game's own table under assets/ holds every key the code forms, in every offered language.
TEST_F(ServicesTest, TheLocalizationTableCoversEveryKeyTheGameNamesInEveryLanguage) {
    RegisterServiceTypes();
    std::vector<std::string> keys = {"Level", "Day", "LosingReason", "Lose.Default", "TimeUp"};
    for (const char* id : {"Level_001", "Level_002", "Level_003"}) {
        keys.push_back(id);
        keys.push_back(std::string("StartText.") + id);
        keys.push_back(std::string("Win.") + id);
        keys.push_back(std::string("Hint.") + id);
    }
    LocalizationManagerAdapter service;
    for (std::string_view language : LocalizableLanguages::LanguageList) {
        service.ChangeLanguage(std::string(language));
        for (const std::string& key : keys) {
            auto asset = LocalizationManager::LoadAssets(key);
            ASSERT_TRUE(asset) << key;
            EXPECT_EQ(1, std::count_if(asset->localizationStrings.begin(), asset->localizationStrings.end(),
                                       [&](const LocalizationString& s) { return s.language == service.GetCurrentLanguage(); }))
                << key << " " << language;
            EXPECT_FALSE(service.Localize(key).empty()) << key << " " << language;
        }
    }
    EXPECT_EQ(keys.size(), LocalizationSettings::Instance()->localizationAssets.size());
}

}  // namespace
