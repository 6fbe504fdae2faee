#include "app/HeadlessRunner.h"

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/FingerDriver.h"
#include "engine/physics2d/Collider2D.h"
#include "game/boot/GameManager.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/interaction/Tap.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPageWin.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

template <class T>
bool Shown() {
    if (!UIManager::Instance) return false;
    T* page = UIManager::Instance->GetPage<T>();
    return page->isShown && page->gameObject()->activeInHierarchy();
}

bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
    auto& engine = engine::Engine::Current();
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine.Step(kFrame);
    }
    return condition();
}

}  // namespace

bool TapWaitingTargets() {
    bool tapped = false;
    for (auto* tap : engine::GameObject::FindObjectsOfType<Flow::Interaction::Tap>()) {
        if (!tap->IsRunning() || tap->IsTapped()) continue;
        engine::Collider2D* target = tap->target.get_or_null();
        engine::Camera* camera = engine::Camera::main();
        if (!target || !camera) continue;
        engine::Vector3 screen = camera->WorldToScreenPoint(target->transform()->position());
        engine::FingerDriver::Current().Tap({screen.x, screen.y});
        tapped = true;
    }
    return tapped;
}

namespace {

// Steps until the level is in play, then taps until it ends; prints the result and returns
// whether it was won.
bool PlayToTheEnd(GameManager& manager, const std::string& id, int maxFramesPerLevel) {
    if (!StepUntil(
            [&] {
                return Shown<UIPageGameplay>() && manager.currentLevelPlayer &&
                       manager.currentLevelPlayer->id == id;
            },
            60 * 10)) {
        std::printf("%s: did not start\n", id.c_str());
        return false;
    }
    float started = engine::Time::time();
    bool ended = StepUntil(
        [&] {
            if (Shown<UIPageWin>() || Shown<UIPageLose>()) return true;
            TapWaitingTargets();
            return false;
        },
        maxFramesPerLevel);
    float seconds = engine::Time::time() - started;
    if (ended && Shown<UIPageWin>()) {
        std::printf("%s: won in %.1f s, %d star(s)\n", id.c_str(), seconds,
                    manager.levelRepository->GetLevelById(id).star);
        return true;
    }
    std::printf("%s: %s\n", id.c_str(), ended ? "lost" : "still running");
    return false;
}

}  // namespace

std::optional<std::string> SavedProgress() {
    PlayerPrefsSaver saver;
    if (!saver.Has(PlayerPrefsKey::LevelRepo)) return std::nullopt;
    try {
        auto table = saver.Load<LevelRepository>(PlayerPrefsKey::LevelRepo, LevelRepository());
        return std::to_string(table.GetNumberCompletedLevels()) + " of " +
               std::to_string(table.NumberOfLevels()) + " levels won, " +
               std::to_string(table.GetTotalStars()) + " stars";
    } catch (const std::exception&) {
        return std::nullopt;  // the game itself keeps it aside and says so
    }
}

HeadlessResult RunHeadless(int maxFramesPerLevel, const std::string& onlyLevel) {
    HeadlessResult result;
    auto& engine = engine::Engine::Current();
    // The game opens the level it was started on by itself, right after the home page.
    if (!StepUntil([] { return engine::GameObject::FindObjectOfType<GameManager>() != nullptr; },
                   60 * 30)) {
        std::printf("knotwise: the game did not come up\n");
        result.failed = true;
        return result;
    }
    GameManager* manager = engine::GameObject::FindObjectOfType<GameManager>();
    if (!onlyLevel.empty()) {
        result.played = 1;
        result.won = PlayToTheEnd(*manager, onlyLevel, maxFramesPerLevel) ? 1 : 0;
        return result;
    }
    if (!StepUntil([] { return Shown<UIPageHome>(); }, 60 * 30)) {
        std::printf("knotwise: the home page did not come up\n");
        result.failed = true;
        return result;
    }
    int levels = manager->levelRepository->NumberOfLevels();
    for (int index = 0; index < levels; ++index) {
        std::string id = manager->levelRepository->GetLevelByIndex(index).id;
        if (!manager->levelRepository->IsUnlockedLevel(id)) {
            std::printf("%s: locked\n", id.c_str());
            continue;
        }
        ++result.played;
        // Leave any result page first, as the player would.
        if (Shown<UIPageWin>() || Shown<UIPageLose>()) {
            Messenger::Broadcast(Message::CleanLevel);
            UIManager::Instance->GetPage<UIPageWin>()->Hide().Forget();
            UIManager::Instance->GetPage<UIPageLose>()->Hide().Forget();
        }
        Messenger::Broadcast(Message::ClickSelectLevel);
        Messenger::Broadcast(Message::PlayLevelById, id);
        if (PlayToTheEnd(*manager, id, maxFramesPerLevel)) ++result.won;
        engine.StepFrames(30, kFrame);
    }
    return result;
}
