/*
 * Checks text lookup by key and language, the notice on a language change, the choice of the start
 * language and the set-up by AutoInitLocalization. The texts come from one shared
 * LocalizationSettings instance, which tests replace with a small table before the first lookup.
 * The current language is shared as well: it is set through an adapter and can be read from
 * LocalizationManager or another adapter. Tests that need another table, or none, use the plain
 * ServicesTest fixture instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/services/AutoInitLocalization.h"
#include "game/services/LocalizableLanguages.h"
#include "game/services/LocalizationManagerAdapter.h"

namespace {

using engine::SystemLanguage;

// Builds one table entry; the asset's name is the key it is looked up by.
std::shared_ptr<LocalizationAsset> Key(const std::string& key,
                                       std::vector<LocalizationString> texts) {
    auto asset = std::make_shared<LocalizationAsset>();
    asset->name = key;
    asset->localizationStrings = std::move(texts);
    return asset;
}

// A small table: "Level" in three languages, "TimeUp" without Japanese, and a second asset named
// "Level" further down that must never win.
class LocalizationTest : public ServicesTest {
protected:
    LocalizationTest() {
        auto settings = std::make_shared<LocalizationSettings>();
        // The null entry sits between usable ones, so a search that runs past "TimeUp", as a miss
        // does, has to step over it.
        settings->localizationAssets = {
            Key("Level", {{SystemLanguage::English, "Level"},
                          {SystemLanguage::Vietnamese, "Màn"},
                          {SystemLanguage::Japanese, "レベル"}}),
            Key("TimeUp",
                {{SystemLanguage::English, "Time's up"}, {SystemLanguage::Vietnamese, "Hết giờ"}}),
            nullptr,
            Key("Level", {{SystemLanguage::English, "Second"}}),
        };
        LocalizationSettings::SetInstance(settings);
    }
    // Members are built before the constructor body runs, so this adapter exists before the table
    // is set and must not need it while being constructed.
    LocalizationManagerAdapter service;
};

TEST_F(LocalizationTest, LooksUpTheKeyInTheCurrentLanguage) {
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // A missing text gives an empty string and does not fall back to English: "TimeUp" in Japanese
    // and "Level" in German both come out blank.
    const Case cases[] = {
        {"English", "Level", "Level"},   {"English", "TimeUp", "Time's up"},
        {"Vietnamese", "Level", "Màn"},  {"Vietnamese", "TimeUp", "Hết giờ"},
        {"Japanese", "Level", "レベル"}, {"Japanese", "TimeUp", ""},  // no Japanese entry
        {"English", "NoSuchKey", ""},    {"Vietnamese", "", ""},
        {"German", "Level", ""},  // a language the table has no text for
    };
    for (const Case& c : cases) {
        service.ChangeLanguage(std::string(c.language));
        EXPECT_EQ(c.expected, service.Localize(c.key)) << c.language << " " << c.key;
    }
}

TEST_F(LocalizationTest, TheFirstOfTwoAssetsWithOneNameWinsAndKeepsWinning) {
    EXPECT_EQ("Level", service.Localize("Level"));
    // Asked twice, so that an answer remembered from the first lookup is checked as well.
    EXPECT_EQ("Level", service.Localize("Level"));
    EXPECT_EQ(LocalizationSettings::Instance()->localizationAssets[0],
              LocalizationManager::LoadAssets("Level"));
}

TEST_F(LocalizationTest, EverySetRaisesTheNoticeAlsoWithoutAChange) {
    int notices = 0;
    service.OnLanguageChanged().Add([&] { ++notices; });
    service.ChangeLanguage(std::string("English"));
    // Sets the language that is already current and still counts, so a listener cannot take a
    // notice as proof of a change.
    service.ChangeLanguage(SystemLanguage::English);
    service.ChangeLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(3, notices);
    EXPECT_EQ(SystemLanguage::Vietnamese, service.GetCurrentLanguage());
    EXPECT_EQ("Vietnamese", LocalizationManager::Language());
}

TEST_F(LocalizationTest, AnUnknownNameThrowsAndChangesNothing) {
    service.ChangeLanguage(SystemLanguage::Vietnamese);
    int notices = 0;
    service.OnLanguageChanged().Add([&] { ++notices; });
    // Names must match exactly here, so "english" is refused, although the start language accepts
    // any case. The shared name, the adapter's value and the texts must all stay on Vietnamese,
    // and no notice may go out.
    for (const char* bad : {"english", "Klingon", ""}) {
        EXPECT_THROW(service.ChangeLanguage(std::string(bad)), std::invalid_argument) << bad;
        EXPECT_EQ("Vietnamese", LocalizationManager::Language());
        EXPECT_EQ(SystemLanguage::Vietnamese, service.GetCurrentLanguage());
        EXPECT_EQ("Màn", service.Localize("Level"));
    }
    EXPECT_EQ(0, notices);
}

TEST_F(LocalizationTest, AGoneAdapterHearsNoMoreNotices) {
    int notices = 0;
    {
        // Destroyed at the end of the block, while the counter lives on, so a late call would be
        // seen. The change then comes from the other adapter, which shares the same language.
        LocalizationManagerAdapter shortLived;
        shortLived.OnLanguageChanged().Add([&] { ++notices; });
    }
    service.ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(0, notices);
}

TEST_F(LocalizationTest, StartLanguageReadsTheSavedNameInAnyCaseElseTheDevice) {
    struct Case {
        const char* saved;
        SystemLanguage device;
        SystemLanguage expected;
    };
    // A saved name wins if it is a language on offer; otherwise the device language is taken if
    // offered, and English as the last resort. With "german" saved on a German device both steps
    // fail, which gives English.
    const Case cases[] = {
        {"english", SystemLanguage::Japanese, SystemLanguage::English},
        {"VIETNAMESE", SystemLanguage::English, SystemLanguage::Vietnamese},
        {"", SystemLanguage::Japanese, SystemLanguage::Japanese},
        {"", SystemLanguage::German, SystemLanguage::English},  // not offered: English, not blanks
        {"", SystemLanguage::Unknown, SystemLanguage::English},
        {"Gibberish", SystemLanguage::Korean, SystemLanguage::Korean},
        // Saved by a start that took a device language without texts.
        {"German", SystemLanguage::Japanese, SystemLanguage::Japanese},
        {"german", SystemLanguage::German, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        engine::Application::SetSystemLanguage(c.device);
        EXPECT_EQ(c.expected, LocalizableLanguages::StartLanguage(c.saved)) << c.saved;
    }
    // The log is not emptied between rounds, so these are totals over all eight cases.
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning, "Gibberish"));
    EXPECT_EQ(2, log.Count(engine::LogLevel::Warning, "has no texts"));
}

TEST(LocalizableLanguages, OffersFourteenLanguagesInTheSettingsOrder) {
    const std::vector<std::string> expected = {
        "Vietnamese", "English", "Japanese", "Chinese",    "Korean", "Portuguese", "French",
        "Russian",    "Dutch",   "Spanish",  "Indonesian", "Thai",   "Italian",    "Arabic"};
    // Ends the test on a mismatch, because the loop below would index past the end of a shorter
    // list.
    ASSERT_EQ(expected.size(), LocalizableLanguages::LanguageList.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], LocalizableLanguages::LanguageList[i]);
        EXPECT_TRUE(LanguageNames::Parse(expected[i])) << expected[i];
    }
}

TEST_F(ServicesTest, AutoInitRegistersTheServiceAndSetsItsLanguage) {
    auto settings = std::make_shared<LocalizationSettings>();
    settings->localizationAssets = {
        Key("Day", {{SystemLanguage::English, "Day"}, {SystemLanguage::Thai, "วัน"}})};
    LocalizationSettings::SetInstance(settings);

    auto* go = engine::GameObject::Create("localization");
    // Kept inactive while the component is added, so that the language is set before activation
    // starts it. The Thai text shows that both the registration and the language took effect.
    go->SetActive(false);
    go->AddComponent<AutoInitLocalization>()->language = SystemLanguage::Thai;
    go->SetActive(true);
    EXPECT_EQ("วัน", ServiceLocator::Get<ILocalizationService>()->Localize("Day"));
}

TEST_F(ServicesTest, AMissingSettingsAssetFailsNamingIt) {
    // No instance is set in this test, so the lookup has to load the settings from the asset
    // folder, which does not exist.
    engine::AssetDatabase::Current().SetRoot("no-such-folder");
    // Caught by hand because the message itself is checked: it must name the asset that could not
    // be loaded.
    try {
        LocalizationManager::Localize("Level");
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("LocalizationSettings"), std::string::npos)
            << e.what();
    }
}

}  // namespace
