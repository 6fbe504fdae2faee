#include "game/boot/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCatalog.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Format.h"
#include "game/ads/LogLevelFirebase.h"
#include "game/ads/ManagerAds.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/DiContainer.h"
#include "game/core/LevelDataVerifier.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/core/ServiceLocator.h"
#include "game/core/StringExtension.h"
#include "game/core/StringVariable.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/levels/LevelPlayer.h"
#include "game/pages/UIPageAnswer.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHint.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPagePause.h"
#include "game/pages/UIPageRate.h"
#include "game/pages/UIPageSelectHintOrAnswer.h"
#include "game/pages/UIPageSkip.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/pages/UIPageWin.h"
#include "game/pages/UIText.h"
#include "game/services/AdvancedAudioService.h"
#include "game/services/LanguageNames.h"
#include "game/services/LocalizationManagerAdapter.h"
#include "game/ui/UIManager.h"

using engine::Log;
using engine::Task;

namespace {

std::shared_ptr<ILocalizationService> Localization() {
    return ServiceLocator::Get<ILocalizationService>();
}
std::shared_ptr<IAudioService> Audio() {
    return ServiceLocator::Get<IAudioService>();
}

template <class T>
T* Page() {
    return UIManager::Instance->GetPage<T>();
}

}  // namespace

GameManager::GameManager() = default;

GameManager::~GameManager() = default;

void GameManager::Awake() {
    // Nobody waits for the start: a failure at any step, now or after a page's show, reaches the
    // log once.
    StartUp().Forget();
}

Task<> GameManager::StartUp() {
    auto self = shared_from_this();  // keeps this component alive while the flow runs
    {
        engine::Application::SetTargetFrameRate(60);
        logLevelFirebase = std::make_shared<LogLevelFirebase>();
        saver = std::make_shared<PlayerPrefsSaver>();
        InitLevels();
        InitCurrencies();
        if (!advancedAudioService)
            throw engine::MissingReferenceException("GameManager: advancedAudioService is not set");
        advancedAudioService->Initialize();
        std::shared_ptr<AdvancedAudioService> audio(advancedAudioService->shared_from_this(),
                                                    advancedAudioService.get());
        ServiceLocator::Registry<IAudioService>(audio);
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
        static_cast<IInjector<ICurrencyRepository>&>(*dailyQuestContainer)
            .Inject(currencyRepository);
        static_cast<IInjector<LevelRepository>&>(*dailyQuestContainer).Inject(levelRepository);
    }
    co_await UIManager::Instance->InitPages();
    co_await StartGame();
}

void GameManager::InitLevels() {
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
    levelRepository->levelIds.clear();
    if (!levelOrder) throw engine::MissingReferenceException("GameManager: levelOrder is not set");
    std::vector<std::string> lines;
    size_t start = 0;
    const std::string& order = levelOrder->value;
    while (start <= order.size()) {
        size_t end = order.find('\n', start);
        if (end == std::string::npos) end = order.size();
        lines.push_back(order.substr(start, end - start));
        start = end + 1;
    }
    LevelDataVerifier::VerifyAndCleanLevelsData(lines);
    levelRepository->Init(lines);
    currentLevelIndex = levelRepository->MaxLevelIndex();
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
            saver->KeepCorrupt(PlayerPrefsKey::CurrencyRepo, e.what());
            fresh = true;
        }
    }
    if (fresh) {
        currencyRepository = std::make_shared<CurrencyRepository>();
        currencyRepository->AddCurrency(CurrencyType::Hint, 0);
        currencyRepository->AddCurrency(CurrencyType::BoosterTimer, 0);
    } else if (!currencyRepository->HasCurrency(CurrencyType::BoosterTimer)) {
        currencyRepository->AddCurrency(CurrencyType::BoosterTimer, 0);
    }
}

void GameManager::InitLocalizationService() {
    ServiceLocator::Registry<ILocalizationService>(std::make_shared<LocalizationManagerAdapter>());
    auto localization = Localization();
    std::string text = saver->Load<std::string>(PlayerPrefsKey::Language, "");
    if (!text.empty()) {
        if (auto language = LanguageNames::Parse(text, true)) {
            localization->ChangeLanguage(*language);
            return;
        }
        saver->KeepCorrupt(PlayerPrefsKey::Language, "no language is named \"" + text + "\"");
    }
    localization->ChangeLanguage(engine::Application::systemLanguage());
}

void GameManager::InitDailyQuest() {
    if (!dailyQuestContainer)
        throw engine::MissingReferenceException("GameManager: dailyQuestContainer is not set");
    bool rated = saver->Has(PlayerPrefsKey::Rate);
    std::string progress = saver->Load<std::string>(PlayerPrefsKey::DailyQuestProgress, "");
    std::string startTime =
        saver->Load<std::string>(PlayerPrefsKey::DailyQuestProgressStartTime, "");
    if (!startTime.empty()) {
        auto start = StringExtension::TryToDateTimeInvariantCulture(startTime);
        if (!start) saver->KeepCorrupt(PlayerPrefsKey::DailyQuestProgressStartTime, "not a date");
        engine::DateTime now = engine::Clock::Now();
        // A date that cannot be read counts as another day.
        if (!start || start->Day() != now.Day() || start->Month() != now.Month() ||
            start->Year() != now.Year()) {
            progress.clear();
            saver->Save(PlayerPrefsKey::ChosenQuestsIndex, std::string());
            saver->Delete(PlayerPrefsKey::IsClaimedAllQuests);
        }
    }
    if (rateQuest) {
        if (rated && progress.empty())
            dailyQuestContainer->RemoveQuest(rateQuest);
        else
            dailyQuestContainer->AddQuest(rateQuest);
    }
    if (progress.empty()) {
        dailyQuestContainer->Init({});
        saver->Save(PlayerPrefsKey::DailyQuestProgressStartTime,
                    DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now()));
        return;
    }
    using Progressions = std::vector<std::shared_ptr<IQuestProgression>>;
    dailyQuestContainer->Init(
        saver->LoadTolerant<Progressions>(PlayerPrefsKey::DailyQuestProgress, Progressions{}));
}

void GameManager::SubscribeMessages() {
    const engine::Object* owner = this;
    Messenger::AddListener(
        Message::TimeUp, [this] { TimeUpHandler(); }, owner);
    Messenger::AddListener(
        Message::LevelWin, [this] { LevelWinHandler(); }, owner);
    Messenger::AddListener(
        Message::Replay, [this] { ReplayHandler(); }, owner);
    Messenger::AddListener(
        Message::LevelLose, [this] { LevelLoseHandler(); }, owner);
    Messenger::AddListener(
        Message::PlayNextLevel, [this] { PlayNextLevelHandler(); }, owner);
    Messenger::AddListener(
        Message::Skip, [this] { SkipHandler(); }, owner);
    Messenger::AddListener<int>(
        Message::PlayLevel, [this](int index) { PlayLevelHandler(index); }, owner);
    Messenger::AddListener<std::string>(
        Message::PlayLevelById, [this](const std::string& id) { PlayLevelHandler(id); }, owner);
    Messenger::AddListener(
        Message::ShowHint, [this] { ShowHintHandler(); }, owner);
    Messenger::AddListener(
        Message::ShowAnswer, [this] { ShowAnswerHandler(); }, owner);
    Messenger::AddListener(
        Message::CleanLevel, [this] { CleanLevelHandler(); }, owner);
    Messenger::AddListener(
        Message::StopCurrentVoiceSound, [this] { StopCurrentVoiceSound(); }, owner);
    Messenger::AddListener<std::string>(
        Message::UnlockLevelByAds, [this](const std::string& id) { UnlockLevelByAdsHandler(id); },
        owner);
}

Task<> GameManager::StartGame() {
    auto self = shared_from_this();
    TryLockTemporaryLevels();
    co_await Page<UIPageCurrencyEffect>()->Show();
    if (ManagerAds* ads = ManagerAds::ins()) {
        engine::Ref<GameManager> me(this);
        rewardedFailedSubscription_ = ads->OnShowRewardedFailed.Add([me] {
            if (me) me->OnShowRewardedFailedHandler();
        });
    }
    co_await Page<UIPageHome>()->Show();
    if (!Page<UIPageDailyGift>()->IsReceivedToday()) co_await Page<UIPageDailyGift>()->Show();
}

void GameManager::TryLockTemporaryLevels() {
    levelRepository->LockAllTemporaryLevelsIfExpired();
    if (levelRepository->IsUnlockingAllLevelsTemporary()) return;
    levelRepository->LockAllTemporaryLevels();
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
    if (!saver || !levelRepository) return;  // start-up did not get that far
    saver->Save(PlayerPrefsKey::LevelRepo, *levelRepository);
    saver->Save(PlayerPrefsKey::CurrencyRepo, *currencyRepository);
    if (ServiceLocator::Has<ILocalizationService>())
        saver->Save(PlayerPrefsKey::Language,
                    std::string(engine::ToString(Localization()->GetCurrentLanguage())));
    if (dailyQuestContainer)
        saver->Save(PlayerPrefsKey::DailyQuestProgress, dailyQuestContainer->GetProgressions());
    saver->Save();
}

void GameManager::OnApplicationPause(bool) {
    SaveData();
}
void GameManager::OnApplicationQuit() {
    SaveData();
}

int GameManager::GetStarByPassedTimePercentage(float fraction) {
    if (std::isnan(fraction)) return 1;
    if (fraction < 1.0f / 3.0f) return 3;
    if (fraction < 2.0f / 3.0f) return 2;
    return 1;
}

// ---- the level road ----

bool GameManager::RequireLevel(const char* what) {
    if (currentLevelPlayer) return true;
    Log::Warning(std::string(what) + ": no level is in play; ignored");
    return false;
}

bool GameManager::TakeOutcome(const char* what) {
    if (!RequireLevel(what)) return false;
    if (outcomeTaken_) {
        Log::Warning(std::string(what) + ": the level has already ended; ignored");
        return false;
    }
    outcomeTaken_ = true;
    return true;
}

void GameManager::PlayLevelHandler(const std::string& id) {
    PlayLevelById(id).Forget();
}
void GameManager::PlayLevelHandler(int index) {
    PlayLevelByIndex(index).Forget();
}

Task<> GameManager::PlayLevelById(std::string id) {
    auto self = shared_from_this();
    int generation = ++playGeneration_;
    co_await Page<UIPageHome>()->Hide();
    if (generation != playGeneration_) co_return;
    co_await PlayLevelByIndex(levelRepository->GetLevelIndexFromId(id));
}

Task<> GameManager::PlayLevelByIndex(int index) {
    auto self = shared_from_this();
    int generation = ++playGeneration_;
    auto stale = [&] {
        if (generation == playGeneration_) return false;
        Log::Info("A newer play request took over; this one stops");
        return true;
    };
    co_await Page<UIPageGameplay>()->Hide();
    if (stale()) co_return;
    co_await Page<UIPageLevelLoading>()->Show();
    if (stale()) co_return;
    currentLevelIndex = std::clamp(index, 0, std::max(0, levelRepository->NumberOfLevels() - 1));
    bool loaded = co_await LoadLevel(currentLevelIndex, generation);
    if (stale()) co_return;
    if (!loaded) {
        co_await Page<UIPageLevelLoading>()->Hide();
        co_await Page<UIPageHome>()->Show();
        co_return;
    }
    LevelRuntime& level = levelRepository->GetLevelByIndex(currentLevelIndex);
    auto* gameplay = Page<UIPageGameplay>();
    gameplay->SetCurrentLevelId(level.id);
    gameplay->SetPlayingTime(static_cast<float>(level.time));
    gameplay->StartPlaying();
    co_await Page<UIPageLevelLoading>()->Hide();
    if (stale()) co_return;
    Audio()->Play(engine::Format(VoiceLocalizationFormat, level.id), AudioType::Voices, false);
    co_await gameplay->Show();
    if (stale()) co_return;
    if (levelRepository->GetLevelByIndex(currentLevelIndex).IsCompleted())
        Messenger::Broadcast(Message::ReplayCompletedLevel);
    if (LevelPlayer* player = currentLevelPlayer.get_or_null()) co_await player->Play();
}

Task<bool> GameManager::LoadLevel(int levelIndex, int generation) {
    auto self = shared_from_this();
    CleanLevelHandler();
    std::string id = levelRepository->GetLevelByIndex(levelIndex).id;
    std::shared_ptr<engine::GameObject> prefab;
    std::string failure;
    try {
        prefab = co_await engine::AssetCatalog::Current().LoadAssetAsync(id);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (generation != playGeneration_) co_return false;
    LevelPlayer* player = nullptr;
    if (failure.empty()) {
        engine::GameObject* level = engine::GameObject::Instantiate(
            prefab.get(), engine::Vector3::zero(), engine::Quaternion::identity());
        player = level->GetComponent<LevelPlayer>();
        if (!player) {
            failure = "its object has no LevelPlayer";
            engine::Object::Destroy(level);
        }
    }
    if (!failure.empty()) {
        Log::Error("Level " + id + " cannot be loaded: " + failure);
        co_return false;
    }
    currentLevelPlayer = player;
    outcomeTaken_ = false;
    player->id = id;
    player->UpdateHint();
    try {
        co_await player->Init();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Log::Error("Level " + id + " cannot be started: " + failure);
        CleanLevelHandler();
        co_return false;
    }
    Messenger::Broadcast(Message::GetCurrentLevelIndex, static_cast<int>(currentLevelIndex));
    logLevelFirebase->LogLevelStart(levelIndex + 1);
    logLevelFirebase->LogLevelPlay(levelIndex + 1);
    co_return true;
}

void GameManager::LevelWinHandler() {
    if (!TakeOutcome("LevelWin")) return;
    LevelWinFlow().Forget();
}

Task<> GameManager::LevelWinFlow() {
    auto self = shared_from_this();
    logLevelFirebase->LogLevelWin(currentLevelIndex + 1);
    co_await HideUIInGameplay();
    LevelRuntime& level = levelRepository->GetLevelByIndex(currentLevelIndex);
    std::string id = level.id;
    if (levelRepository->IsUnlockedLevelPermanent(id))
        levelRepository->UnlockLevelByIndexPermanent(currentLevelIndex + 1);
    else
        levelRepository->SwitchImpermanentToPermanentLevel(id);
    int stars = GetStarByPassedTimePercentage(Page<UIPageGameplay>()->GetPassedTimePercentage());
    if (level.star < stars) level.star = stars;
    auto* win = Page<UIPageWin>();
    win->SetIcon(id);
    win->SetWinText(Localization()->Localize(engine::Format("Win.{0}", id)));
    win->SetNumberActiveStars(stars);
    int wonIndex = currentLevelIndex;
    IncreaseLevelId();
    SaveData();
    Messenger::Broadcast(Message::ClaimedStars, stars);
    std::vector<Task<>> both;
    both.push_back(win->Show());
    both.push_back(TryShowRateUI(wonIndex));
    co_await engine::WhenAll(std::move(both));
}

void GameManager::IncreaseLevelId() {
    if (currentLevelIndex == levelRepository->MaxLevelIndex())
        levelRepository->SetMaxLevelIndex(currentLevelIndex + 1);
    currentLevelIndex += 1;
}

Task<> GameManager::TryShowRateUI(int winLevelIndex) {
    auto self = shared_from_this();
    if (saver->Has(PlayerPrefsKey::Rate)) co_return;
    if (engine::Time::realtimeSinceStartup() / 60.0f < MinimumTimeToShowRateInMinutes) co_return;
    if (levelRepository->GetNumberCompletedLevels() <= MinimumCompletedLevelsToShowRate - 1)
        co_return;
    if (levelRepository->GetLevelByIndex(winLevelIndex).star <= MinimumStarsToShowRate - 1)
        co_return;
    if (!Page<UIPageRate>()->IsEnoughIntervalDays()) co_return;
    co_await Page<UIPageRate>()->Show();
}

void GameManager::LevelLoseHandler() {
    if (!TakeOutcome("LevelLose")) return;
    LevelLoseFlow().Forget();
}

Task<> GameManager::LevelLoseFlow() {
    auto self = shared_from_this();
    co_await HideUIInGameplay();
    if (LevelPlayer* player = currentLevelPlayer.get_or_null()) player->Cancel();
    logLevelFirebase->LogLevelLose(currentLevelIndex + 1);
    Page<UIPageLose>()->SetIcon(levelRepository->GetLevelByIndex(currentLevelIndex).id);
    co_await Page<UIPageLose>()->Show();
}

Task<> GameManager::HideUIInGameplay() {
    auto self = shared_from_this();
    co_await Page<UIPageHint>()->Hide();
    co_await Page<UIPageSkip>()->Hide();
    co_await Page<UIPageSelectHintOrAnswer>()->Hide();
    co_await Page<UIPageAnswer>()->Hide();
    co_await Page<UIPagePause>()->Hide();
    // A level decided while the time-up popup is up: the popup goes and play time runs again.
    auto* timeUp = Page<UIPageTimeUp>();
    if (timeUp->isShown) {
        co_await timeUp->Hide();
        engine::Time::SetTimeScale(1);
    }
}

void GameManager::TimeUpHandler() {
    logLevelFirebase->LogLevelTimeUp(currentLevelIndex + 1);
}

void GameManager::ReplayHandler() {
    PlayLevelByIndex(currentLevelIndex).Forget();
    if (levelRepository->GetLevelByIndex(currentLevelIndex).IsCompleted())
        Messenger::Broadcast(Message::ReplayCompletedLevel);
}

void GameManager::PlayNextLevelHandler() {
    PlayNextLevelFlow().Forget();
}

Task<> GameManager::PlayNextLevelFlow() {
    auto self = shared_from_this();
    co_await Page<UIPageWin>()->Hide();
    co_await PlayLevelByIndex(currentLevelIndex);
}

void GameManager::SkipHandler() {
    StopCurrentVoiceSound();
    levelRepository->UnlockLevelByIndexPermanent(currentLevelIndex + 1);
    PlayLevelByIndex(currentLevelIndex + 1).Forget();
    IncreaseLevelId();
    // The player paid for this skip with an advert: keep it even if the game dies now.
    SaveData();
}

void GameManager::ShowHintHandler() {
    if (!RequireLevel("ShowHint")) return;
    currentLevelPlayer->GetHint();
}

void GameManager::ShowAnswerHandler() {
    if (!RequireLevel("ShowAnswer")) return;
    currentLevelPlayer->GetAnswer();
}

void GameManager::CleanLevelHandler() {
    if (LevelPlayer* player = currentLevelPlayer.get_or_null()) {
        if (!player->gameObject()->IsDestroyRequested())
            engine::Object::Destroy(player->gameObject());
        return;
    }
    Log::Info("CleanLevel: no level is in play");
}

void GameManager::StopCurrentVoiceSound() {
    if (!levelRepository || levelRepository->NumberOfLevels() == 0) return;
    Audio()->Stop(engine::Format(VoiceLocalizationFormat,
                                 levelRepository->GetLevelByIndex(currentLevelIndex).id));
}

void GameManager::UnlockLevelByAdsHandler(const std::string& id) {
    levelRepository->UnlockLevelPermanent(id);
    // Paid for with an advert: saved at once.
    SaveData();
}

// ---- debug ----

void GameManager::CompleteNextLevel() {
    currentLevelIndex = levelRepository->MaxLevelIndex();
    levelRepository->GetLevelByIndex(levelRepository->MaxLevelIndex() + 1).star = 3;
    levelRepository->UnlockLevelByIndexPermanent(currentLevelIndex + 1);
    IncreaseLevelId();
    auto* home = Page<UIPageHome>();
    home->UpdateLevelChestNotifications();
    home->UpdateStarChestNotifications();
    home->UpdateTotalStarText();
    Messenger::Broadcast(Message::LevelWin);
}

void GameManager::WatchVideo() {
    if (ManagerAds* ads = ManagerAds::ins()) ads->ShowRewarded(nullptr);
}

void GameManager::UseCurrency(CurrencyType currencyType, int amount) {
    currencyRepository->SubtractAmount(currencyType, amount);
}

void GameManager::ForceShowRateUI() {
    Page<UIPageRate>()->Show().Forget();
}
