#pragma once
// The central component of the main scene. When it wakes it builds and wires every service of
// the game, restores the saved state, subscribes the level road's message handlers and lets the
// page manager initialise every page; then it shows the home page. For the rest of the run its
// level road (LevelRoad) drives play requests, wins, losses, replays, skips, hints and answers.
// It saves the progress when the application pauses, resumes or quits and after every win.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/boot/LevelRoad.h"
#include "game/core/CurrencyType.h"
#include "game/core/IRewardCommit.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/levels/LevelPlayer.h"
#include "game/services/AdvancedAudioService.h"
#include "game/ui/UIManager.h"

class CurrencyRepository;
class ISaver;
class LevelRepository;
class LogLevelFirebase;

class GameManager : public engine::Behaviour, public IRewardCommit {
public:
    static constexpr const char* VoiceLocalizationFormat = "voice_{0}";
    static constexpr int MinimumTimeToShowRateInMinutes = 5;
    static constexpr int MinimumCompletedLevelsToShowRate = 8;
    static constexpr int MinimumStarsToShowRate = 2;

    // Editor-set.
    engine::Ref<UIManager> uiManager;
    engine::Ref<AdvancedAudioService> advancedAudioService;
    std::shared_ptr<DailyQuestContainer> dailyQuestContainer;
    std::shared_ptr<Quest> rateQuest;

    // Made at start-up; a copy starts without them.
    engine::Fresh<std::shared_ptr<LevelRepository>> levelRepository;
    engine::Fresh<std::shared_ptr<CurrencyRepository>> currencyRepository;
    engine::Fresh<std::shared_ptr<ISaver>> saver;
    engine::Fresh<std::shared_ptr<LogLevelFirebase>> logLevelFirebase;
    engine::Fresh<int> currentLevelIndex;
    engine::Fresh<engine::Ref<LevelPlayer>> currentLevelPlayer;

    GameManager();
    ~GameManager() override;

    // The game's services must exist before anything else wakes.
    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Saves the level table, the currencies, the language and the quests' progress, then flushes.
    void SaveData();
    // A page's paid reward: the same save and flush.
    void CommitReward() override { SaveData(); }

    // The star rule: 3 below a third of the clock used, 2 below two thirds, else 1.
    static int GetStarByPassedTimePercentage(float fraction);

    // Debug operations (bound from the debug page).
    void CompleteNextLevel();
    void WatchVideo();
    // A currency the player holds none of is logged and left alone.
    void UseCurrency(CurrencyType currencyType, int amount);
    void ForceShowRateUI();

    KW_REFLECT(GameManager, Behaviour, uiManager, advancedAudioService, dailyQuestContainer,
               rateQuest, CompleteNextLevel, WatchVideo, UseCurrency, ForceShowRateUI)

private:
    // StartUp, and a failure of it fails the game (engine::Application::Fail).
    engine::Task<> StartUpOrFail();
    engine::Task<> StartUp();
    void InitLevels();
    void InitCurrencies();
    void InitLocalizationService();
    void InitDailyQuest();
    void SubscribeMessages();
    engine::Task<> StartGame();
    void TryLockTemporaryLevels();
    void OnShowRewardedFailedHandler();

    LevelRoad& Road();

    engine::Fresh<std::unique_ptr<LevelRoad>> road_;
    engine::Fresh<int> rewardedFailedSubscription_;
    // Set once the saved quest progress has been read: before that there is none to save.
    engine::Fresh<bool> questsRead_;
};
