#include "app/HeadlessRunner.h"

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "engine/core/Application.h"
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
#include "game/interaction/DragAnyTargetAndRun.h"
#include "game/interaction/Tap.h"
#include "game/mechanics/TargetRunner.h"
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

// Stops early when the game has failed: nothing it waits for can come.
bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
    auto& engine = engine::Engine::Current();
    for (int i = 0; i < maxFrames; ++i) {
        if (!engine::Application::failure().empty()) return false;
        if (condition()) return true;
        engine.Step(kFrame);
    }
    return condition();
}

engine::Vector2 ScreenOf(const engine::Vector3& world) {
    engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// Taps the target of a tap step that is waiting.
bool SolveTap(Flow::Interaction::Tap& tap) {
    if (tap.IsTapped()) return false;
    engine::Collider2D* target = tap.target.get_or_null();
    if (!target) return false;
    engine::FingerDriver::Current().Tap(ScreenOf(target->transform()->position()));
    return true;
}

// Drags the item of a drag step that is waiting onto its first target, the finger held where
// the item is drawn at the drop.
bool SolveDrag(Flow::Interaction::DragAnyTargetAndRun& drag) {
    if (drag.IsDragged() || drag.IsFingerDownInsideDraggable() || drag.targets.empty())
        return false;
    engine::Collider2D* item = drag.draggable.get_or_null();
    TargetRunner* first = drag.targets.front().get_or_null();
    engine::Collider2D* door = first ? first->col.get_or_null() : nullptr;
    if (!item || !door || !door->enabled()) return false;
    engine::Vector3 to = door->transform()->position() - drag.offset;
    engine::FingerDriver::Current()
        .NewFinger()
        .Down(ScreenOf(item->transform()->position()))
        .MoveTo(ScreenOf(to), 10)
        .Hold(2)
        .Up();
    return true;
}

}  // namespace

// A solver per gesture kind, each reading the step that waits; while a gesture it started is
// still being played, nothing new is started.
void SolveWaitingSteps() {
    static int busyFrames = 0;
    if (busyFrames > 0) {
        --busyFrames;
        return;
    }
    if (!engine::Camera::main()) return;
    bool started = false;
    for (auto* tap : engine::GameObject::FindObjectsOfType<Flow::Interaction::Tap>())
        if (tap->IsRunning()) started |= SolveTap(*tap);
    for (auto* drag :
         engine::GameObject::FindObjectsOfType<Flow::Interaction::DragAnyTargetAndRun>())
        if (drag->IsRunning()) started |= SolveDrag(*drag);
    if (started) busyFrames = 20;
}

namespace {

// Steps until the level is in play, then solves its steps until it ends; prints the result and
// returns whether it was won.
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
            SolveWaitingSteps();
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
        if (engine::Application::failure().empty())
            std::printf("knotwise: the game did not come up\n");
        result.failed = true;
        return result;
    }
    GameManager* manager = engine::GameObject::FindObjectOfType<GameManager>();
    if (!onlyLevel.empty()) {
        result.played = 1;
        result.won = PlayToTheEnd(*manager, onlyLevel, maxFramesPerLevel) ? 1 : 0;
        result.failed = !engine::Application::failure().empty();
        return result;
    }
    if (!StepUntil([] { return Shown<UIPageHome>(); }, 60 * 30)) {
        if (engine::Application::failure().empty())
            std::printf("knotwise: the home page did not come up\n");
        result.failed = true;
        return result;
    }
    int levels = manager->levelRepository->NumberOfLevels();
    for (int index = 0; index < levels; ++index) {
        if (!engine::Application::failure().empty()) break;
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
    result.failed |= !engine::Application::failure().empty();
    return result;
}
