/*
 * Checks the game's real data files against the code that uses them: level order, daily quests,
 * localized texts and sounds. Each test loads a shipped table, adds what the level files
 * contribute where that is needed, and drives the real service or container with it. Names the
 * code forms, such as text keys and voice ids, are built here from the same format constants and
 * then looked up. A missing text, clip, reward or quest therefore fails here. The level library is
 * loaded by the fixture, and each test registers the types it needs before loading a table that
 * uses them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Format.h"
#include "engine/graphics/GraphicsTypes.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameManager.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/LevelDataVerifier.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/DailyQuestTypes.h"
#include "game/dailyquest/QuestProgressionInvokers.h"
#include "game/dailyquest/QuestRewards.h"
#include "game/levels/LevelLibrary.h"
#include "game/services/AdvancedAudioService.h"
#include "game/services/LocalizableLanguages.h"
#include "game/services/LocalizationManagerAdapter.h"
#include "game/services/ServiceTypes.h"
#include "tests/game/services/ServicesFixture.h"

// The game's own data under assets/: the tables of the services together with what the level
// files add to them.
namespace {

class ShippedDataTest : public ServicesTest {
protected:
    // The reference below is bound by its initializer before this body runs, so levels can already
    // be used here. The library is reached through Current and is not a copy owned by the test.
    ShippedDataTest() { levels.Load(engine::AssetDatabase::Current()); }
    LevelLibrary& levels = LevelLibrary::Current();
};

// Each line holds the id, the time and two flags, parted by commas. The order of the list is the
// order of play, so adding, moving or retiming a level means changing this list and the count of
// 27 below.
TEST_F(ShippedDataTest, TheLevelsKeepTheirIdsTimesAndFlagsInPlayOrder) {
    std::vector<std::string> lines = levels.PlayOrderLines();
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "Level_001,60,false,false", "Level_002,45,false,true",  "Level_003,90,true,false",
            "Level_005,60,false,false", "Level_006,30,false,false", "Level_007,30,false,false",
            "Level_008,45,false,false", "Level_011,60,false,false", "Level_012,60,false,false",
            "Level_013,60,false,false", "Level_014,60,false,false", "Level_021,60,false,false",
            "Level_022,60,false,false", "Level_023,60,false,false", "Level_024,60,false,false",
            "Level_026,60,false,false", "Level_031,60,false,false", "Level_032,60,false,false",
            "Level_033,60,false,false", "Level_034,45,false,false", "Level_035,45,false,false",
            "Level_036,60,false,false", "Level_037,60,false,false", "Level_038,60,false,false",
            "Level_041,60,false,false", "Level_051,60,false,false", "Level_052,60,false,false"}));
    // The verifier goes over the lines before the repository reads them, as its name for cleaning
    // suggests, and the count afterwards shows that all 27 got through.
    LevelDataVerifier::VerifyAndCleanLevelsData(lines);
    LevelRepository repo;
    ASSERT_NO_THROW(repo.Init(lines));
    EXPECT_EQ(repo.NumberOfLevels(), 27);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0)
        << "every shipped level has its texts in every offered language";
}

// The keys of the localized texts of a scene file.
std::vector<std::string> SceneTextKeys(const std::string& path) {
    std::ifstream in(FindAssetRoot() + "/" + path);
    // If the file cannot be opened the stream yields nothing to parse and this throws, so a wrong
    // path fails the test instead of giving an empty list of keys.
    auto scene = nlohmann::json::parse(in);
    std::vector<std::string> keys;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "LocalizeTextMeshPro")
                keys.push_back(component["fields"]["id"].get<std::string>());
    // Keys come in the order of the scene and may repeat when several texts show the same one; the
    // caller removes duplicates.
    return keys;
}

// Every key the code and the interface form, in every offered language.
std::shared_ptr<DailyQuestContainer> ShippedQuests() {
    // The quests' icons are pictures.
    engine::RegisterGraphicsTypes();
    // The daily quest types must be registered by the caller before this runs; only the graphics
    // types for the icons are added above.
    return engine::AssetDatabase::Current().Load<DailyQuestContainer>(
        "dailyquest/DailyQuestContainer.json");
}

// Each shipped quest can be shown and claimed to its last step, and advances on its event.
TEST_F(ShippedDataTest, TheShippedQuestsAreWholeAndEachAdvances) {
    RegisterDailyQuestTypes(engine::TypeRegistry::Instance());
    auto container = ShippedQuests();
    ASSERT_GE(container->quests.size(), 3u) << "enough for the page's cells";
    auto currencies = std::make_shared<CurrencyRepository>();
    // Amounts to spend later: the quests about using hints and time boosters advance when a
    // currency goes down, so there must be something to take.
    currencies->AddCurrency(CurrencyType::Hint, 5);
    currencies->AddCurrency(CurrencyType::BoosterTimer, 5);
    auto known = [&](CurrencyType type) { return currencies->HasCurrency(type); };
    std::vector<std::string> invokers;
    for (const auto& quest : container->quests) {
        const std::string& name = quest->name;
        // Compares pointers, so it finds the same quest listed twice, not two quests that look
        // alike.
        EXPECT_EQ(1, std::count(container->quests.begin(), container->quests.end(), quest)) << name;
        ASSERT_NE(nullptr, quest->invoker) << name;
        ASSERT_NE(nullptr, quest->progression) << name;
        ASSERT_FALSE(quest->conditions.empty()) << name;
        // Each condition is a step that can be claimed, so there must be at least one reward for
        // each.
        EXPECT_GE(quest->rewards.size(), quest->conditions.size()) << name;
        for (const auto& reward : quest->rewards) {
            ASSERT_NE(nullptr, reward) << name;
            EXPECT_TRUE(known(reward->GetCurrencyType())) << name;
            // Such a reward pays out several currencies, and each of its entries has to be known
            // as well as the one reported by GetCurrencyType.
            if (auto multiple = std::dynamic_pointer_cast<QuestRewardCurrencyMultiple>(reward)) {
                for (const auto& entry : multiple->rewards)
                    EXPECT_TRUE(known(entry.currencyType)) << name;
            }
        }
        // Dereferencing gives the type of the actual object behind the base pointer. The text of
        // the name differs between compilers, but it is only compared with others from the same
        // run.
        std::string kind = typeid(*quest->invoker).name();
        if (auto consume =
                std::dynamic_pointer_cast<ConsumeCurrencyQuestProgressionInvoker>(quest->invoker))
            kind += std::to_string(static_cast<int>(consume->currencyType));
        // No two quests may listen in the same way. The consuming invoker serves several
        // currencies, so the currency's number is part of its kind: spending hints and spending
        // time boosters count as two.
        EXPECT_EQ(0, std::count(invokers.begin(), invokers.end(), kind)) << name;
        invokers.push_back(kind);
    }
    EXPECT_EQ(11u, invokers.size()) << "one per invoker, the consuming one per currency";

    // The events that need no level or advert machinery, each advancing its own quest.
    static_cast<IInjector<ICurrencyRepository>&>(*container).Inject(currencies);
    // The currencies are handed over first, then the container is set up, and only then are the
    // events sent. The cast names the interface whose Inject is meant.
    container->Init({});
    // Three quests are chosen, yet eight are checked below, so the progress of a quest does not
    // depend on its being among the chosen.
    container->ChooseAndInitRandomQuests(3);
    auto valueOf = [&](const char* file) {
        for (const auto& quest : container->quests)
            if (quest->name.find(file) != std::string::npos)
                return quest->progression->GetCurrentValue();
        // A name that matches no quest is reported here, and the -1 cannot be mistaken for
        // progress, as the caller expects 1.
        ADD_FAILURE() << file;
        return -1;
    };
    currencies->SubtractAmount(CurrencyType::Hint, 1);
    currencies->SubtractAmount(CurrencyType::BoosterTimer, 1);
    Messenger::Broadcast(Message::ClaimedStars, 3);
    Messenger::Broadcast(Message::ReplayCompletedLevel);
    Messenger::Broadcast(Message::UnlockedAllLevelsByAds);
    Messenger::Broadcast(Message::UnlockLevelByAds, "Level_001");
    Messenger::Broadcast(Message::Rate);
    Messenger::Broadcast(Message::QuestCompleted);
    // Each value must be exactly 1. One event was sent for each quest, so a 0 means that it missed
    // its event, and a 2 that it also answered another's.
    for (const char* file : {"UseHints", "UseTimeBoosters", "ThreeStarsInARow", "ReplayLevels",
                             "UnlockAllLevels", "UnlockLevel", "RateQuest", "CompleteQuests"})
        EXPECT_EQ(1, valueOf(file)) << file;
}

TEST_F(ShippedDataTest, TheLocalizationTableCoversEveryKeyTheGameNamesInEveryLanguage) {
    RegisterServiceTypes(engine::TypeRegistry::Instance());
    // The texts of the levels live in the level files. They have to join the table before the
    // first lookup, or the level keys below would not be found.
    levels.AddTextsTo(*LocalizationSettings::Instance());
    std::vector<std::string> keys = {"Level", "Day", "LosingReason", "Lose.Default", "TimeUp"};
    for (const LevelDescription& level : levels.levels()) {
        // Four keys for each level, formed with the same constants as in the game, so a change of
        // a format is followed here without an edit.
        for (const char* format : {LevelDescription::TitleKey, LevelDescription::StartTextKey,
                                   LevelDescription::WinKey, LevelDescription::HintKey})
            keys.push_back(engine::Format(format, level.id));
    }
    // The quests' descriptions.
    RegisterDailyQuestTypes(engine::TypeRegistry::Instance());
    for (const auto& quest : ShippedQuests()->quests) keys.push_back(quest->descriptionId);
    // And every key the interface's texts show.
    for (const std::string& key : SceneTextKeys("scenes/MainScene.json")) keys.push_back(key);
    keys.push_back("Popup.UnlockAll.Content");  // the unlock-all page formats it in code
    // Sorting puts equal keys side by side, which std::unique needs to drop them. The comparison
    // of sizes at the end is only right when each key is counted once.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    LocalizationManagerAdapter service;
    for (std::string_view language : LocalizableLanguages::LanguageList) {
        service.ChangeLanguage(std::string(language));
        for (const std::string& key : keys) {
            auto asset = LocalizationManager::LoadAssets(key);
            ASSERT_TRUE(asset) << key;
            // Exactly one text for the language: none would leave a gap, and with two it would be
            // unclear which one is shown.
            EXPECT_EQ(1, std::count_if(asset->localizationStrings.begin(),
                                       asset->localizationStrings.end(),
                                       [&](const LocalizationString& s) {
                                           return s.language == service.GetCurrentLanguage();
                                       }))
                << key << " " << language;
            EXPECT_FALSE(service.Localize(key).empty()) << key << " " << language;
        }
    }
    // Every key was found above, so equal sizes mean that the table has no entry left over that
    // nothing here names.
    EXPECT_EQ(keys.size(), LocalizationSettings::Instance()->localizationAssets.size());
}

// Every sound id the code names plays a clip of its own name.
TEST_F(ShippedDataTest, TheSoundTablePlaysEverySoundTheGameNames) {
    engine::RegisterAudioTypes();
    RegisterServiceTypes(engine::TypeRegistry::Instance());
    ServiceLocator::Registry<ILocalizationService>(std::make_shared<LocalizationManagerAdapter>());
    auto* root = engine::GameObject::Create("audio");
    auto* service = root->AddComponent<AdvancedAudioService>();
    service->audioContainer =
        engine::AssetDatabase::Current().Load<AudioContainer>("sounds/AudioContainer.json");
    // The voices come from the level files and are added to the container before Initialize, so
    // that the service starts with the complete table.
    levels.AddVoicesTo(*service->audioContainer, GameManager::VoiceLocalizationFormat,
                       engine::AssetDatabase::Current());
    // One player in each pool, so the sound just played can be looked for at index 0 of its pool.
    for (auto* pool : {&service->sfxPlayers, &service->voicePlayers}) {
        auto* go = engine::GameObject::Create("player", root->transform());
        auto* player = go->AddComponent<AudioPlayer>();
        player->audioSource = go->AddComponent<engine::AudioSource>();
        pool->emplace_back(player);
    }
    service->Initialize();

    std::vector<std::pair<std::string, AudioType>> sounds = {{"ClickButton", AudioType::Sfx},
                                                             {"CollectPoints", AudioType::Sfx},
                                                             {"Bonus", AudioType::Sfx},
                                                             {"Alarm Clock", AudioType::Sfx}};
    for (const LevelDescription& level : levels.levels())
        sounds.emplace_back(engine::Format(GameManager::VoiceLocalizationFormat, level.id),
                            AudioType::Voices);
    // Sound ids have to match the clip's own name, and a length above zero shows that the clip
    // holds some sound and is not an empty entry.
    for (const auto& [id, type] : sounds) {
        service->Play(id, type, false);
        auto& player = type == AudioType::Sfx ? *service->sfxPlayers[0] : *service->voicePlayers[0];
        ASSERT_TRUE(player.audioClip) << id;
        EXPECT_EQ(id, player.audioClip->name);
        EXPECT_GT(player.audioClip->length(), 0.0f) << id;
        // Frees the only player of the pool before the next sound asks for it.
        player.Stop();
    }
    EXPECT_EQ(0, log.Count(engine::LogLevel::Warning));
}

}  // namespace
