#pragma once
// The central component of the main scene. When it wakes it builds and wires every service of
// the game, restores the saved state, subscribes its message handlers and lets the page manager
// initialise every page; then it shows the home page. For the rest of the run it drives the level
// road: play requests, wins, losses, replays, skips, hints and answers. It saves the progress
// when the application pauses, resumes or quits and after every win.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/core/CurrencyType.h"
#include "game/core/StringVariable.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/levels/LevelPlayer.h"
#include "game/services/AdvancedAudioService.h"
#include "game/ui/UIManager.h"

class CurrencyRepository;
class ISaver;
class LevelRepository;
class LogLevelFirebase;

class GameManager : public engine::Behaviour {
public:
    static constexpr const char* VoiceLocalizationFormat = "voice_{0}";
    static constexpr int MinimumTimeToShowRateInMinutes = 5;
    static constexpr int MinimumCompletedLevelsToShowRate = 8;
    static constexpr int MinimumStarsToShowRate = 2;

    // Editor-set.
    engine::Ref<UIManager> uiManager;
    engine::Ref<AdvancedAudioService> advancedAudioService;
    std::shared_ptr<StringVariable> levelOrder;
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

    // The star rule: 3 below a third of the clock used, 2 below two thirds, else 1.
    static int GetStarByPassedTimePercentage(float fraction);

    // Debug operations (bound from the debug page).
    void CompleteNextLevel();
    void WatchVideo();
    void UseCurrency(CurrencyType currencyType, int amount);
    void ForceShowRateUI();

    KW_REFLECT(GameManager, Behaviour, uiManager, advancedAudioService, levelOrder,
               dailyQuestContainer, rateQuest, CompleteNextLevel, WatchVideo, ForceShowRateUI)

private:
    engine::Task<> StartUp();
    void InitLevels();
    void InitCurrencies();
    void InitLocalizationService();
    void InitDailyQuest();
    void SubscribeMessages();
    engine::Task<> StartGame();
    void TryLockTemporaryLevels();

    // Message handlers.
    void TimeUpHandler();
    void LevelWinHandler();
    void ReplayHandler();
    void LevelLoseHandler();
    void PlayNextLevelHandler();
    void SkipHandler();
    void PlayLevelHandler(int index);
    void PlayLevelHandler(const std::string& id);
    void ShowHintHandler();
    void ShowAnswerHandler();
    void CleanLevelHandler();
    void StopCurrentVoiceSound();
    void UnlockLevelByAdsHandler(const std::string& id);
    void OnShowRewardedFailedHandler();

    engine::Task<> PlayLevelById(std::string id);
    engine::Task<> PlayLevelByIndex(int index);
    // False when the load failed (logged) or a newer play request took over.
    engine::Task<bool> LoadLevel(int levelIndex, int generation);
    engine::Task<> LevelWinFlow();
    engine::Task<> LevelLoseFlow();
    engine::Task<> PlayNextLevelFlow();
    engine::Task<> HideUIInGameplay();
    engine::Task<> TryShowRateUI(int winLevelIndex);
    void IncreaseLevelId();
    // Whether a level object is in play; logs and returns false otherwise.
    bool RequireLevel(const char* what);
    // The first win or loss of a level instance decides it; later ones are logged and ignored.
    bool TakeOutcome(const char* what);

    engine::Fresh<int> playGeneration_;
    engine::Fresh<bool> outcomeTaken_;
    engine::Fresh<int> rewardedFailedSubscription_;
};
