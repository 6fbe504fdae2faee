/*
 * Brings the game up in a fixed order and writes the player's state back when it pauses or quits.
 * Awake starts a task that loads levels and currencies, registers the services, restores language
 * and quests, fills the dependency container and only then injects the pages and shows them. The
 * order matters: each step uses what earlier ones made, beginning with the saver. SaveData later
 * writes the same objects under the keys they were loaded from, and skips those the start did not
 * reach.
 */
#include "game/boot/GameManager.h"

#include <cmath>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/data/TextParse.h"
#include "game/ads/LogLevelFirebase.h"
#include "game/ads/ManagerAds.h"
#include "game/boot/GameBoot.h"
#include "game/boot/LevelRoad.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/DiContainer.h"
#include "game/core/LevelDataVerifier.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/core/SavedTimer.h"
#include "game/core/ServiceLocator.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/levels/LevelLibrary.h"
#include "game/pages/UIPageCheat.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageRate.h"
#include "game/pages/UIText.h"
#include "game/services/AdvancedAudioService.h"
#include "game/services/LanguageNames.h"
#include "game/services/LocalizableLanguages.h"
#include "game/services/LocalizationManagerAdapter.h"
#include "game/ui/UIManager.h"

using engine::Task;

namespace {

std::shared_ptr<ILocalizationService> Localization() {
    return ServiceLocator::Get<ILocalizationService>();
}

template <class T>
T* Page() {
    return UIManager::Instance->GetPage<T>();
}

}  // namespace

GameManager::GameManager() = default;

// Defined here, where LevelRoad is a complete type, since destroying the owned road needs that.
GameManager::~GameManager() = default;

LevelRoad& GameManager::Road() {
    // Made on first use: a copy of the manager gets a road of its own, bound to the copy.
    if (!road_) road_ = std::make_unique<LevelRoad>(*this);
    return *road_;
}

void GameManager::Awake() {
    // Nobody waits for the start; a failure at any step, now or after a page's show, ends the
    // game with the reason, since the home page cannot come up.
    StartUpOrFail().Forget();
}

// Wraps StartUp so that its errors do not vanish with the forgotten task. The message is carried
// out of the handler, then logged and given to Application::Fail.
Task<> GameManager::StartUpOrFail() {
    std::string failure;
    try {
        co_await StartUp();
    } catch (const engine::OperationCanceledException&) {
        co_return;  // the manager went away first
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    engine::Log::Error("GameManager: the start failed: " + failure);
    engine::Application::Fail("the game cannot start: " + failure);
}

Task<> GameManager::StartUp() {
    {
        engine::Application::SetTargetFrameRate(60);
        logLevelFirebase = std::make_shared<LogLevelFirebase>();
        saver = std::make_shared<PlayerPrefsSaver>();
        InitLevels();
        InitCurrencies();
        if (!advancedAudioService)
            throw engine::MissingReferenceException("GameManager: advancedAudioService is not set");
        // The levels' voices join the container before Initialize, so the service starts with them
        // already in place. A service without a container skips this.
        if (auto& sounds = advancedAudioService->audioContainer)
            LevelLibrary::Current().AddVoicesTo(*sounds, VoiceLocalizationFormat,
                                                engine::AssetDatabase::Current());
        advancedAudioService->Initialize();
        // This form of shared_ptr shares ownership with the object behind shared_from_this() but
        // points at the wanted type. The registered service therefore keeps its component alive;
        // the manager is registered the same way below.
        std::shared_ptr<AdvancedAudioService> audio(advancedAudioService->shared_from_this(),
                                                    advancedAudioService.get());
        ServiceLocator::Registry<IAudioService>(audio);
        ServiceLocator::Registry<IRewardCommit>(
            std::shared_ptr<GameManager>(shared_from_this(), this));
        SubscribeMessages();
        InitLocalizationService();
        InitDailyQuest();
        if (!uiManager)
            throw engine::MissingReferenceException("GameManager: uiManager is not set");
        uiManager->Init();
        DiContainer::Register<ISaver>(saver);
        DiContainer::Register<ICurrencyRepository>(currencyRepository);
        DiContainer::Register<LevelRepository>(levelRepository);
        DiContainer::Register<IQuestContainer>(dailyQuestContainer);
        UIManager::Instance->InjectDependencies();
        // The casts choose the Inject interface by its type. InitDailyQuest has already restored
        // the quests by now, so they get their repositories only here.
        static_cast<IInjector<ICurrencyRepository>&>(*dailyQuestContainer)
            .Inject(currencyRepository);
        static_cast<IInjector<LevelRepository>&>(*dailyQuestContainer).Inject(levelRepository);
    }
    co_await UIManager::Instance->InitPages();
    co_await StartGame();
}

void GameManager::InitLevels() {
    // The raw text only tells a missing or empty save from a stored one; the table itself is read
    // by LoadTolerant below.
    std::string text = saver->Load<std::string>(PlayerPrefsKey::LevelRepo, "");
    if (text.empty()) {
        levelRepository = std::make_shared<LevelRepository>();
    } else {
        // A saved table that cannot be read is kept aside; the player starts afresh rather than
        // not at all.
        levelRepository = std::make_shared<LevelRepository>(
            saver->LoadTolerant<LevelRepository>(PlayerPrefsKey::LevelRepo, LevelRepository()));
    }
    levelRepository->SetDependency(saver);
    // Ids that came with the save are dropped: the play order is taken from the level library's
    // lines, handed to Init below.
    levelRepository->levelIds.clear();
    std::vector<std::string> lines = LevelLibrary::Current().PlayOrderLines();
    LevelDataVerifier::VerifyAndCleanLevelsData(lines);
    // A line that does not read leaves its level out, not the game half started.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto why = LevelRepository::WhyLineFails(i, lines[i])) {
            engine::Log::Error(*why + "; the level is left out");
            lines[i].clear();
        }
    }
    levelRepository->Init(lines);
    currentLevelIndex = levelRepository->MaxLevelIndex();
    // The key's presence is the mark, so an empty text is enough as its value. This comes after
    // Init because the first level is unlocked by its index, and it is flushed at once so the mark
    // does not wait for the next SaveData.
    if (!saver->Has(PlayerPrefsKey::FirstSession)) {
        levelRepository->UnlockLevelByIndexPermanent(0);
        saver->Save(PlayerPrefsKey::FirstSession, std::string());
        saver->Save();
    }
}

void GameManager::InitCurrencies() {
    std::string text = saver->Load<std::string>(PlayerPrefsKey::CurrencyRepo, "");
    bool fresh = text.empty();
    if (!fresh) {
        try {
            currencyRepository =
                std::make_shared<CurrencyRepository>(engine::FromJson<CurrencyRepository>(text));
        } catch (const std::exception& e) {
            // The unreadable text is set aside before the fresh flag sends the player down the
            // same path as a first start, with both currencies at 0.
            saver->KeepCorrupt(PlayerPrefsKey::CurrencyRepo, e.what());
            fresh = true;
        }
    }
    if (fresh) {
        currencyRepository = std::make_shared<CurrencyRepository>();
        currencyRepository->AddCurrency(CurrencyType::Hint, 0);
        currencyRepository->AddCurrency(CurrencyType::BoosterTimer, 0);
    } else if (!currencyRepository->HasCurrency(CurrencyType::BoosterTimer)) {
        // A save without this entry gets one at 0, since a currency with no entry is refused, as
        // UseCurrency does.
        currencyRepository->AddCurrency(CurrencyType::BoosterTimer, 0);
    }
}

void GameManager::InitLocalizationService() {
    // Registered first, because Localization() below fetches the service from the locator.
    ServiceLocator::Registry<ILocalizationService>(std::make_shared<LocalizationManagerAdapter>());
    std::string text = saver->Load<std::string>(PlayerPrefsKey::Language, "");
    if (!text.empty() && !LanguageNames::Parse(text, true)) {
        saver->KeepCorrupt(PlayerPrefsKey::Language, "no language is named \"" + text + "\"");
        // Emptied, so that StartLanguage gets the same input as for a player with no saved
        // language.
        text.clear();
    }
    Localization()->ChangeLanguage(LocalizableLanguages::StartLanguage(text));
}

void GameManager::InitDailyQuest() {
    if (!dailyQuestContainer)
        throw engine::MissingReferenceException("GameManager: dailyQuestContainer is not set");
    bool rated = saver->Has(PlayerPrefsKey::Rate);
    std::string progress = saver->Load<std::string>(PlayerPrefsKey::DailyQuestProgress, "");
    engine::DateTime now = engine::Clock::Now();
    bool started = false;
    auto start =
        SavedTimer::LoadStart(*saver, PlayerPrefsKey::DailyQuestProgressStartTime, now, &started);
    // What counts is the calendar date, not 24 hours: progress begun on Monday at 23:50 is dropped
    // on Tuesday at 00:10. With no stored start time, the saved progress is left as it is.
    if (started) {
        // A start that is no date of the past counts as another day.
        if (!start || start->Date() != now.Date()) {
            progress.clear();
            // Yesterday's progress goes too: kept, any flush before the next save would store it
            // beside today's start time, and a kill would then hand it to today's quests.
            saver->Delete(PlayerPrefsKey::DailyQuestProgress);
            // The chosen quests and the claimed mark belong to the same day as the progress, so
            // they are cleared with it.
            saver->Save(PlayerPrefsKey::ChosenQuestsIndex, std::string());
            saver->Delete(PlayerPrefsKey::IsClaimedAllQuests);
        }
    }
    // Settled before Init, so the container holds the right quests when progress is applied.
    // Someone who has rated gets no rate quest on a new day, but while today's progress exists the
    // quest stays, so that its saved progress still has a quest to belong to.
    if (rateQuest) {
        if (rated && progress.empty())
            dailyQuestContainer->RemoveQuest(rateQuest);
        else
            dailyQuestContainer->AddQuest(rateQuest);
    }
    if (progress.empty()) {
        dailyQuestContainer->Init({});
        // The start time is written only with a new set of quests. Restored progress keeps its
        // first start time, so reopening the game does not move the day on.
        saver->Save(PlayerPrefsKey::DailyQuestProgressStartTime,
                    DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now()));
    } else {
        using Progressions = std::vector<std::shared_ptr<IQuestProgression>>;
        dailyQuestContainer->Init(
            saver->LoadTolerant<Progressions>(PlayerPrefsKey::DailyQuestProgress, Progressions{}));
    }
    // From here SaveData may write the quests. Set any earlier, a save after a failed start could
    // replace the stored progress with that of a container not yet filled.
    questsRead_ = true;
}

void GameManager::SubscribeMessages() {
    Road().Subscribe(this);
}

Task<> GameManager::StartGame() {
    // Runs before the first page is shown, so the pages come up with the locks already settled.
    TryLockTemporaryLevels();
    co_await Page<UIPageCurrencyEffect>()->Show();
    if (auto ads = ManagerAds::ins()) {
        rewardedFailedSubscription_ =
            ads->OnShowRewardedFailed.Add([this] { OnShowRewardedFailedHandler(); }, this);
    }
    co_await Page<UIPageHome>()->Show();
    // Not awaited, so the strip does not hold up the start level or the daily gift.
    if (BootRequests::Current().debugStrip) Page<UIPageCheat>()->Show().Forget();
    // A level asked for at start-up (the --level option) is opened at once, before any popup.
    if (auto level = LevelLibrary::Current().TakeStartLevel()) {
        Road().PlayLevelById(*level).Forget();
        co_return;
    }
    if (!Page<UIPageDailyGift>()->IsReceivedToday()) co_await Page<UIPageDailyGift>()->Show();
}

void GameManager::TryLockTemporaryLevels() {
    // Expired unlocks go first, so that the next check sees only a period that is still running;
    // while one runs, its levels are left open.
    levelRepository->LockAllTemporaryLevelsIfExpired();
    if (levelRepository->IsUnlockingAllLevelsTemporary()) return;
    levelRepository->LockAllTemporaryLevels();
    // Opens the first few levels for now, one if there is no ads manager. With numberLevelUnlock
    // at 3 and level 0 unlocked for good, only levels 1 and 2 are unlocked temporarily. The break
    // covers a game with fewer levels than that number.
    for (int i = 0; i < (ManagerAds::ins() ? ManagerAds::ins()->numberLevelUnlock : 1); ++i) {
        if (i >= levelRepository->NumberOfLevels()) break;
        const std::string& id = levelRepository->GetLevelByIndex(i).id;
        if (!levelRepository->IsUnlockedLevelPermanent(id))
            levelRepository->UnlockLevelTemporary(id);
    }
}

void GameManager::OnShowRewardedFailedHandler() {
    Page<UIText>()->Show().Forget();
}

void GameManager::SaveData() {
    // Whatever the start-up made before a failure is saved; what it did not make is left as saved.
    if (!saver) return;
    if (levelRepository) saver->Save(PlayerPrefsKey::LevelRepo, *levelRepository);
    if (currencyRepository) saver->Save(PlayerPrefsKey::CurrencyRepo, *currencyRepository);
    if (ServiceLocator::Has<ILocalizationService>())
        saver->Save(PlayerPrefsKey::Language,
                    std::string(engine::ToString(Localization()->GetCurrentLanguage())));
    // Besides the container itself, the flag is needed because the container is set from outside
    // and exists before its progress has been read.
    if (dailyQuestContainer && questsRead_)
        saver->Save(PlayerPrefsKey::DailyQuestProgress, dailyQuestContainer->GetProgressions());
    // The values are set one by one above and flushed together here.
    saver->Save();
}

void GameManager::OnApplicationPause(bool) {
    // The argument is ignored, so both pausing and resuming save. A phone may end a paused game
    // without a quit call, which makes the pause the save to rely on.
    SaveData();
}
void GameManager::OnApplicationQuit() {
    SaveData();
}

int GameManager::GetStarByPassedTimePercentage(float fraction) {
    // NaN, as from 0 / 0, counts as the slowest time. Otherwise less is better: 0.2 gives 3 stars,
    // 0.5 gives 2 and 0.9 gives 1, and a value exactly on a bound falls to the lower count.
    if (std::isnan(fraction)) return 1;
    if (fraction < 1.0f / 3.0f) return 3;
    if (fraction < 2.0f / 3.0f) return 2;
    return 1;
}

// ---- debug ----

void GameManager::CompleteNextLevel() {
    Road().CompleteNextLevel();
}

void GameManager::WatchVideo() {
    if (auto ads = ManagerAds::ins()) ads->ShowRewarded(nullptr);
}

void GameManager::UseCurrency(CurrencyType currencyType, int amount) {
    // The repository is null if the start failed before InitCurrencies. A value without an enum
    // name is logged as "such currency".
    if (!currencyRepository || !currencyRepository->HasCurrency(currencyType)) {
        engine::Log::Error("UseCurrency: the player has no " +
                           std::string(engine::EnumToName(currencyType).value_or("such currency")));
        return;
    }
    currencyRepository->SubtractAmount(currencyType, amount);
}

void GameManager::ForceShowRateUI() {
    Page<UIPageRate>()->Show().Forget();
}
