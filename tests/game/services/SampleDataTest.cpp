/*
 * Holds the game's data under assets/ against the text keys and sound ids that the code uses, so a
 * gap shows up here and not in play. Both tests register the asset types before anything is
 * loaded, then go through the same services the game uses. The keys and ids are written out by
 * hand, apart from those read from the scene file, so a new one has to be added both here and to
 * the data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "game/boot/GameBoot.h"
#include "game/services/AdvancedAudioService.h"
#include "game/services/LocalizableLanguages.h"
#include "game/services/LocalizationManagerAdapter.h"
#include "game/services/ServiceTypes.h"

namespace {

// The keys of the localized texts of a scene file.
std::vector<std::string> SceneTextKeys(const std::string& path) {
    std::ifstream in(FindAssetRoot() + "/" + path);
    // A missing or empty file makes the parser throw, so a wrong path fails the test and does not
    // pass for a scene without texts.
    auto scene = nlohmann::json::parse(in);
    std::vector<std::string> keys;
    // An object without a component list counts as having an empty one.
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "LocalizeTextMeshPro")
                keys.push_back(component["fields"]["id"].get<std::string>());
    return keys;
}

// The game's own table under assets/ holds every key the code forms, in every offered language.
TEST_F(ServicesTest, TheLocalizationTableCoversEveryKeyTheGameNamesInEveryLanguage) {
    RegisterServiceTypes(engine::TypeRegistry::Instance());
    // Five fixed keys and four for each of the three levels make 17, before those of the scene are
    // added.
    std::vector<std::string> keys = {"Level", "Day", "LosingReason", "Lose.Default", "TimeUp"};
    for (const char* id : {"Level_001", "Level_002", "Level_003"}) {
        keys.push_back(id);
        keys.push_back(std::string("StartText.") + id);
        keys.push_back(std::string("Win.") + id);
        keys.push_back(std::string("Hint.") + id);
    }
    // And every key the interface's texts show.
    for (const std::string& key : SceneTextKeys("scenes/MainScene.json")) keys.push_back(key);
    // Sorted first because unique drops only neighbouring duplicates. Duplicates have to go, since
    // the number of keys is compared with the size of the table at the end.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    LocalizationManagerAdapter service;
    for (std::string_view language : LocalizableLanguages::LanguageList) {
        service.ChangeLanguage(std::string(language));
        for (const std::string& key : keys) {
            auto asset = LocalizationManager::LoadAssets(key);
            // Leaves the test on a missing asset, as the next check reads through the pointer.
            ASSERT_TRUE(asset) << key;
            // Exactly one text per language: none would show as blank, and a second would leave it
            // unclear which one is meant. The check below also catches an entry whose text is
            // empty.
            EXPECT_EQ(1, std::count_if(asset->localizationStrings.begin(),
                                       asset->localizationStrings.end(),
                                       [&](const LocalizationString& s) {
                                           return s.language == service.GetCurrentLanguage();
                                       }))
                << key << " " << language;
            EXPECT_FALSE(service.Localize(key).empty()) << key << " " << language;
        }
    }
    // Every key was found above, so equal numbers mean that the table holds no unused key and no
    // second asset for the same one.
    EXPECT_EQ(keys.size(), LocalizationSettings::Instance()->localizationAssets.size());
}

// The sound table under assets/ plays every sound id the code names, each a clip of its own name.
TEST_F(ServicesTest, TheSoundTablePlaysEverySoundTheGameNames) {
    engine::RegisterAudioTypes();
    RegisterServiceTypes(engine::TypeRegistry::Instance());
    ServiceLocator::Registry<ILocalizationService>(std::make_shared<LocalizationManagerAdapter>());
    auto* root = engine::GameObject::Create("audio");
    auto* service = root->AddComponent<AdvancedAudioService>();
    service->audioContainer =
        engine::AssetDatabase::Current().Load<AudioContainer>("sounds/AudioContainer.json");
    // One player per pool is enough, as each sound is stopped before the next. Music gets none
    // because no music id is played below.
    for (auto* pool : {&service->sfxPlayers, &service->voicePlayers}) {
        auto* go = engine::GameObject::Create("player", root->transform());
        auto* player = go->AddComponent<AudioPlayer>();
        player->audioSource = go->AddComponent<engine::AudioSource>();
        pool->emplace_back(player);
    }
    service->Initialize();

    struct Sound {
        const char* id;
        AudioType type;
    };
    for (Sound s :
         {Sound{"ClickButton", AudioType::Sfx}, Sound{"CollectPoints", AudioType::Sfx},
          Sound{"Bonus", AudioType::Sfx}, Sound{"Alarm Clock", AudioType::Sfx},
          Sound{"voice_Level_001", AudioType::Voices}, Sound{"voice_Level_002", AudioType::Voices},
          Sound{"voice_Level_003", AudioType::Voices}}) {
        service->Play(s.id, s.type, false);
        auto& player =
            s.type == AudioType::Sfx ? *service->sfxPlayers[0] : *service->voicePlayers[0];
        ASSERT_TRUE(player.audioClip) << s.id;
        EXPECT_EQ(s.id, player.audioClip->name);
        EXPECT_GT(player.audioClip->length(), 0.0f) << s.id;
        // No time passes in this loop, so without the stop the only effect player would stay busy,
        // the next effect would be dropped and the old clip's name would fail the check.
        player.Stop();
    }
    EXPECT_EQ(0, log.Count(engine::LogLevel::Warning));
}

}  // namespace
