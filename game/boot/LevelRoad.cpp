#include "game/boot/LevelRoad.h"

#include <algorithm>

#include "engine/assets/AssetCatalog.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/WhenAll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Format.h"
#include "game/ads/LogLevelFirebase.h"
#include "game/boot/GameManager.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/core/ServiceLocator.h"
#include "game/levels/LevelDescription.h"
#include "game/levels/LevelPlayer.h"
#include "game/pages/UIPageAnswer.h"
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
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/UIManager.h"

using engine::Log;
using engine::Task;

namespace {

template <class T>
T* Page() {
    return UIManager::Instance->GetPage<T>();
}

// With every node of the level, at the end of the frame.
void DestroyLevel(engine::GameObject* level) {
    if (level && !level->IsDestroyRequested()) engine::Object::Destroy(level);
}

}  // namespace

std::shared_ptr<engine::Object> LevelRoad::KeepAlive() const {
    return manager_.shared_from_this();
}

void LevelRoad::Subscribe(const engine::Object* owner) {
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
    Messenger::AddListener(
        Message::PlayLevel, [this](int index) { PlayLevelHandler(index); }, owner);
    Messenger::AddListener(
        Message::PlayLevelById, [this](const std::string& id) { PlayLevelHandler(id); }, owner);
    Messenger::AddListener(
        Message::ShowHint, [this] { ShowHintHandler(); }, owner);
    Messenger::AddListener(
        Message::ShowAnswer, [this] { ShowAnswerHandler(); }, owner);
    Messenger::AddListener(
        Message::CleanLevel, [this] { CleanLevelHandler(); }, owner);
    Messenger::AddListener(
        Message::StopCurrentVoiceSound, [this] { StopCurrentVoiceSound(); }, owner);
    Messenger::AddListener(
        Message::UnlockLevelByAds, [this](const std::string& id) { UnlockLevelByAdsHandler(id); },
        owner);
    // Paid for with three adverts: the new unlocks are saved at once, as one level's are.
    Messenger::AddListener(
        Message::UnlockedAllLevelsByAds, [this] { manager_.SaveData(); }, owner);
}

bool LevelRoad::RequireLevel(const char* what) {
    if (manager_.currentLevelPlayer) return true;
    Log::Warning(std::string(what) + ": no level is in play; ignored");
    return false;
}

bool LevelRoad::TakeOutcome(const char* what) {
    if (!RequireLevel(what)) return false;
    if (levelEnd_ != LevelEnd::Open) {
        Log::Warning(std::string(what) + (levelEnd_ == LevelEnd::Left
                                              ? ": the level has been left; ignored"
                                              : ": the level has already ended; ignored"));
        return false;
    }
    levelEnd_ = LevelEnd::Decided;
    return true;
}

void LevelRoad::RetireLevel() {
    LevelPlayer* player = manager_.currentLevelPlayer.get_or_null();
    if (!player) return;
    if (levelEnd_ == LevelEnd::Open) levelEnd_ = LevelEnd::Left;
    player->Cancel();
}

void LevelRoad::PlayLevelHandler(const std::string& id) {
    PlayLevelById(id).Forget();
}
void LevelRoad::PlayLevelHandler(int index) {
    PlayLevelByIndex(index).Forget();
}

Task<> LevelRoad::PlayLevelById(std::string id) {
    auto alive = KeepAlive();
    int generation = ++playGeneration_;
    RetireLevel();
    co_await Page<UIPageHome>()->Hide();
    if (generation != playGeneration_) co_return;
    co_await PlayLevelByIndex(manager_.levelRepository->GetLevelIndexFromId(id));
}

Task<> LevelRoad::PlayLevelByIndex(int index) {
    auto alive = KeepAlive();
    LevelRepository& levels = *manager_.levelRepository;
    int generation = ++playGeneration_;
    RetireLevel();
    auto stale = [&] {
        if (generation == playGeneration_) return false;
        Log::Info("A newer play request took over; this one stops");
        return true;
    };
    co_await Page<UIPageGameplay>()->Hide();
    if (stale()) co_return;
    // A start from the home screen (a numbered start, the next level after a win reached from
    // there) must not leave the home page up behind the level.
    co_await Page<UIPageHome>()->Hide();
    if (stale()) co_return;
    co_await Page<UIPageLevelLoading>()->Show();
    if (stale()) co_return;
    manager_.currentLevelIndex = std::clamp(index, 0, std::max(0, levels.NumberOfLevels() - 1));
    bool loaded = co_await LoadLevel(manager_.currentLevelIndex, generation);
    if (stale()) co_return;
    if (!loaded) {
        co_await Page<UIPageLevelLoading>()->Hide();
        co_await Page<UIPageHome>()->Show();
        co_return;
    }
    LevelRuntime& level = levels.GetLevelByIndex(manager_.currentLevelIndex);
    auto* gameplay = Page<UIPageGameplay>();
    gameplay->SetCurrentLevelId(level.id);
    gameplay->SetPlayingTime(static_cast<float>(level.time));
    gameplay->StartPlaying();
    co_await Page<UIPageLevelLoading>()->Hide();
    if (stale()) co_return;
    ServiceLocator::Get<IAudioService>()->Play(
        engine::Format(GameManager::VoiceLocalizationFormat, level.id), AudioType::Voices, false);
    co_await gameplay->Show();
    if (stale()) co_return;
    if (levels.GetLevelByIndex(manager_.currentLevelIndex).IsCompleted())
        Messenger::Broadcast(Message::ReplayCompletedLevel);
    if (LevelPlayer* player = manager_.currentLevelPlayer.get_or_null()) co_await player->Play();
}

Task<bool> LevelRoad::LoadLevel(int levelIndex, int generation) {
    auto alive = KeepAlive();
    CleanLevelHandler();
    std::string id = manager_.levelRepository->GetLevelByIndex(levelIndex).id;
    std::shared_ptr<engine::GameObject> prefab;
    std::string failure;
    try {
        prefab = co_await engine::AssetCatalog::Current().LoadAssetAsync(id);
    } catch (const engine::OperationCanceledException&) {
        co_return false;  // the game is going away: nothing to report
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (generation != playGeneration_) co_return false;
    if (!failure.empty()) {
        Log::Error("Level " + id + " cannot be loaded: " + failure);
        co_return false;
    }
    // From here the level object is in the scene: whatever fails takes it away again, so the
    // player goes back home rather than waiting on the loading page for good.
    engine::Ref<engine::GameObject> level;
    bool cancelled = false;
    try {
        level = engine::GameObject::Instantiate(prefab.get(), engine::Vector3::zero(),
                                                engine::Quaternion::identity());
        LevelPlayer* player = level->GetComponent<LevelPlayer>();
        if (!player) throw engine::MissingReferenceException("its object has no LevelPlayer");
        manager_.currentLevelPlayer = player;
        levelEnd_ = LevelEnd::Open;
        player->id = id;
        player->UpdateHint();
        co_await player->Init();
    } catch (const engine::OperationCanceledException& e) {
        failure = e.what();
        cancelled = true;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        // A load that a newer request replaced, or one stopped because the game is going away,
        // may have failed by being cancelled: not news.
        if (generation == playGeneration_ && !cancelled)
            Log::Error("Level " + id + " cannot be started: " + failure);
        DestroyLevel(level.get_or_null());
        co_return false;
    }
    // A newer request has taken over; its load cleans this level away.
    if (generation != playGeneration_) co_return false;
    Messenger::Broadcast(Message::GetCurrentLevelIndex, int{manager_.currentLevelIndex});
    manager_.logLevelFirebase->LogLevelStart(levelIndex + 1);
    manager_.logLevelFirebase->LogLevelPlay(levelIndex + 1);
    co_return true;
}

void LevelRoad::LevelWinHandler() {
    // With no level object in play the win is no level's outcome (the debug operation sends it):
    // it is credited to the current index.
    if (manager_.currentLevelPlayer && !TakeOutcome("LevelWin")) return;
    LevelWinFlow(manager_.currentLevelIndex).Forget();
}

Task<> LevelRoad::LevelWinFlow(int wonIndex) {
    auto alive = KeepAlive();
    LevelRepository& levels = *manager_.levelRepository;
    int generation = playGeneration_;
    // Read at the win, when the clock stops: a play request may start another one meanwhile.
    float used = Page<UIPageGameplay>()->GetPassedTimePercentage();
    manager_.logLevelFirebase->LogLevelWin(wonIndex + 1);
    co_await HideUIInGameplay();
    // A play request while the pages went down has replaced the level: the win still counts, but
    // the current index is the request's and the win's pages would cover the new level.
    bool inPlay = generation == playGeneration_;
    LevelRuntime& level = levels.GetLevelByIndex(wonIndex);
    std::string id = level.id;
    if (levels.IsUnlockedLevelPermanent(id))
        levels.UnlockLevelByIndexPermanent(wonIndex + 1);
    else
        levels.SwitchImpermanentToPermanentLevel(id);
    int stars = GameManager::GetStarByPassedTimePercentage(used);
    if (level.star < stars) level.star = stars;
    auto* win = Page<UIPageWin>();
    if (inPlay) {
        win->SetIcon(id);
        win->SetWinText(ServiceLocator::Get<ILocalizationService>()->Localize(
            engine::Format(LevelDescription::WinKey, id)));
        win->SetNumberActiveStars(stars);
        manager_.currentLevelIndex = wonIndex + 1;
    }
    ReachPast(wonIndex);
    manager_.SaveData();
    Messenger::Broadcast(Message::ClaimedStars, stars);
    if (!inPlay) co_return;
    std::vector<Task<>> both;
    both.push_back(win->Show());
    both.push_back(TryShowRateUI(wonIndex));
    co_await engine::WhenAll(std::move(both));
}

void LevelRoad::IncreaseLevelId() {
    ReachPast(manager_.currentLevelIndex);
    manager_.currentLevelIndex += 1;
}

void LevelRoad::ReachPast(int index) {
    LevelRepository& levels = *manager_.levelRepository;
    if (index == levels.MaxLevelIndex()) levels.SetMaxLevelIndex(index + 1);
}

Task<> LevelRoad::TryShowRateUI(int winLevelIndex) {
    auto alive = KeepAlive();
    LevelRepository& levels = *manager_.levelRepository;
    if (manager_.saver->Has(PlayerPrefsKey::Rate)) co_return;
    if (engine::Time::realtimeSinceStartup() / 60.0f < GameManager::MinimumTimeToShowRateInMinutes)
        co_return;
    if (levels.GetNumberCompletedLevels() <= GameManager::MinimumCompletedLevelsToShowRate - 1)
        co_return;
    if (levels.GetLevelByIndex(winLevelIndex).star <= GameManager::MinimumStarsToShowRate - 1)
        co_return;
    if (!Page<UIPageRate>()->IsEnoughIntervalDays()) co_return;
    co_await Page<UIPageRate>()->Show();
}

void LevelRoad::LevelLoseHandler() {
    if (!TakeOutcome("LevelLose")) return;
    LevelLoseFlow().Forget();
}

Task<> LevelRoad::LevelLoseFlow() {
    auto alive = KeepAlive();
    int lostIndex = manager_.currentLevelIndex;
    engine::Ref<LevelPlayer> lost = manager_.currentLevelPlayer;
    int generation = playGeneration_;
    co_await HideUIInGameplay();
    if (LevelPlayer* player = lost.get_or_null()) player->Cancel();
    manager_.logLevelFirebase->LogLevelLose(lostIndex + 1);
    // Replaced by a play request while the pages went down: the page would cover the new level.
    if (generation != playGeneration_) co_return;
    Page<UIPageLose>()->SetIcon(manager_.levelRepository->GetLevelByIndex(lostIndex).id);
    co_await Page<UIPageLose>()->Show();
}

Task<> LevelRoad::HideUIInGameplay() {
    auto alive = KeepAlive();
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

void LevelRoad::TimeUpHandler() {
    manager_.logLevelFirebase->LogLevelTimeUp(manager_.currentLevelIndex + 1);
}

void LevelRoad::ReplayHandler() {
    PlayLevelByIndex(manager_.currentLevelIndex).Forget();
    if (manager_.levelRepository->GetLevelByIndex(manager_.currentLevelIndex).IsCompleted())
        Messenger::Broadcast(Message::ReplayCompletedLevel);
}

void LevelRoad::PlayNextLevelHandler() {
    RetireLevel();
    PlayNextLevelFlow().Forget();
}

Task<> LevelRoad::PlayNextLevelFlow() {
    auto alive = KeepAlive();
    co_await Page<UIPageWin>()->Hide();
    co_await PlayLevelByIndex(manager_.currentLevelIndex);
}

void LevelRoad::SkipHandler() {
    StopCurrentVoiceSound();
    manager_.levelRepository->UnlockLevelByIndexPermanent(manager_.currentLevelIndex + 1);
    PlayLevelByIndex(manager_.currentLevelIndex + 1).Forget();
    IncreaseLevelId();
    // The player paid for this skip with an advert: keep it even if the game dies now.
    manager_.SaveData();
}

void LevelRoad::ShowHintHandler() {
    if (!RequireLevel("ShowHint")) return;
    manager_.currentLevelPlayer->GetHint();
}

void LevelRoad::ShowAnswerHandler() {
    if (!RequireLevel("ShowAnswer")) return;
    manager_.currentLevelPlayer->GetAnswer();
}

void LevelRoad::CleanLevelHandler() {
    // Every load cleans first, so finding no level here is the usual case, not news.
    if (LevelPlayer* player = manager_.currentLevelPlayer.get_or_null())
        DestroyLevel(player->gameObject());
}

void LevelRoad::StopCurrentVoiceSound() {
    const auto& levels = manager_.levelRepository;
    if (!levels || levels->NumberOfLevels() == 0) return;
    ServiceLocator::Get<IAudioService>()->Stop(
        engine::Format(GameManager::VoiceLocalizationFormat,
                       levels->GetLevelByIndex(manager_.currentLevelIndex).id));
}

void LevelRoad::UnlockLevelByAdsHandler(const std::string& id) {
    manager_.levelRepository->UnlockLevelPermanent(id);
    // Paid for with an advert: saved at once.
    manager_.SaveData();
}

void LevelRoad::CompleteNextLevel() {
    LevelRepository& levels = *manager_.levelRepository;
    manager_.currentLevelIndex = levels.MaxLevelIndex();
    levels.GetLevelByIndex(levels.MaxLevelIndex() + 1).star = 3;
    levels.UnlockLevelByIndexPermanent(manager_.currentLevelIndex + 1);
    IncreaseLevelId();
    auto* home = Page<UIPageHome>();
    home->UpdateLevelChestNotifications();
    home->UpdateStarChestNotifications();
    home->UpdateTotalStarText();
    Messenger::Broadcast(Message::LevelWin);
}
