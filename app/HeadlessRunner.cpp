#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "app/CarouselAndFollowSolvers.h"
#include "app/DropSolvers.h"
#include "app/HoldAndSwipeSolvers.h"
#include "app/SolverGeometry.h"
#include "app/StrokeSolvers.h"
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
#include "game/interaction/DeleteSpriteScrollRect.h"
#include "game/interaction/DragAndScaleAtPickUp.h"
#include "game/interaction/DragAnyTargetAndRun.h"
#include "game/interaction/DragSingleTargetScrollRect.h"
#include "game/interaction/MoveByFinger.h"
#include "game/interaction/Tap.h"
#include "game/mechanics/TargetRunner.h"
#include "game/pages/UIPageDailyGift.h"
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

using solver::CarryOnto;
using solver::ScreenOf;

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
    return CarryOnto(*item, *door, drag.offset);
}

// Drags the picked-up item of a drag-and-scale step that is waiting onto its target, the finger
// held where the item is drawn at the drop.
bool SolveScaleDrag(Flow::Interaction::DragAndScaleAtPickUp& drag) {
    if (drag.IsDragged() || drag.IsFingerDownInsideDraggable()) return false;
    engine::Collider2D* item = drag.draggable.get_or_null();
    engine::Collider2D* target = drag.target.get_or_null();
    if (!item || !target || !target->gameObject()->activeInHierarchy()) return false;
    return CarryOnto(*item, *target, drag.offset);
}

// The way out of a list, as a world step of `distance`.
engine::Vector3 WayOut(int direction, float distance) {
    switch (direction) {
        case 0:
            return {-distance, 0, 0};
        case 1:
            return {distance, 0, 0};
        case 2:
            return {0, distance, 0};
        default:
            return {0, -distance, 0};
    }
}

// Pulls the item of a scroll-list step that is waiting out of its list, past the release
// distance the way it leaves, then onto its target.
bool SolveListDrag(Flow::Interaction::DragSingleTargetScrollRect& drag) {
    if (drag.IsDragged() || drag.IsFingerDownInsideDraggable()) return false;
    engine::Collider2D* item = drag.draggable.get_or_null();
    engine::Collider2D* target = drag.target.get_or_null();
    if (!item || !target || !item->enabled()) return false;
    const engine::Vector3 at = item->transform()->position();
    const engine::Vector3 out =
        at + WayOut(static_cast<int>(drag.releasedDirection), drag.releasedMinDistance + 0.4f);
    engine::FingerDriver::Current()
        .NewFinger()
        .Down(ScreenOf(at))
        .MoveTo(ScreenOf(out), 6)
        .MoveTo(ScreenOf(target->transform()->position() - drag.offset), 10)
        .Hold(2)
        .Up();
    return true;
}

// Takes the eraser of an erasing step that is waiting out of its list and strokes it across the
// erasable area, row by row a brush apart, until the share is reached.
bool SolveErase(Flow::Interaction::DeleteSpriteScrollRect& erase) {
    if (erase.IsEnoughPercentage() || erase.IsReleased()) return false;
    if (!engine::FingerDriver::Current().idle()) return false;
    engine::Collider2D* eraser = erase.draggableArea.get_or_null();
    engine::Collider2D* area = erase.deleteCollider2D.get_or_null();
    if (!eraser || !area || !eraser->enabled()) return false;
    const engine::Vector3 at = eraser->transform()->position();
    const engine::Vector3 out =
        at + WayOut(static_cast<int>(erase.releasedDirection), erase.releasedMinDistance + 0.4f);
    const engine::Bounds b = area->bounds();
    auto& finger = engine::FingerDriver::Current().NewFinger();
    finger.Down(ScreenOf(at)).MoveTo(ScreenOf(out), 6);
    // The brush is the finger plus deleteOffset; a row every brush radius, in pixels of the area.
    const float step = b.size().y * static_cast<float>(std::max(erase.size, 1)) /
                       static_cast<float>(erase.OverrideTexture()->height());
    solver::ScrubRows(finger, b, step, {-erase.deleteOffset.x, -erase.deleteOffset.y, 0});
    finger.Hold(2).Up();
    return true;
}

// Slides a movable object to the bound farthest from where its run found it, on each axis it
// follows; nothing once it is there.
bool SolveMove(Flow::Interaction::MoveByFinger& move) {
    using Axis = Flow::Interaction::MoveByFinger::Axis;
    if (!move.IsMovable() || move.IsFingerDownInsideDraggable()) return false;
    engine::Collider2D* item = move.draggable.get_or_null();
    if (!item) return false;
    const engine::Vector3 at = item->transform()->position();
    const engine::Vector3 start = move.StartPos();
    engine::Vector3 to = at;
    auto farther = [](float from, float a, float b) {
        return std::abs(a - from) >= std::abs(b - from) ? a : b;
    };
    if (move.Follows(Axis::Horizontal) && move.horizontalBound)
        to.x = farther(start.x, move.leftBound, move.rightBound);
    if (move.Follows(Axis::Vertical) && move.verticalBound)
        to.y = farther(start.y, move.bottomBound, move.topBound);
    if ((to - at).magnitude() < 0.01f) return false;
    engine::FingerDriver::Current()
        .NewFinger()
        .Down(ScreenOf(at))
        .MoveTo(ScreenOf(to), 10)
        .Hold(2)
        .Up();
    return true;
}

}  // namespace

// A solver per gesture kind, each reading the step that waits; while a gesture it started is
// still being played, nothing new is started.
void StepSolver::Step() {
    if (busyFrames_ > 0) {
        --busyFrames_;
        return;
    }
    if (!engine::Camera::main()) return;
    bool started = false;
    // Objects that stay movable first: they may hide what a later step wants.
    for (auto* move : engine::GameObject::FindObjectsOfType<Flow::Interaction::MoveByFinger>())
        started |= SolveMove(*move);
    started |= SolveFollowFingerSteps();
    if (started) {
        busyFrames_ = 20;
        return;
    }
    for (auto* tap : engine::GameObject::FindObjectsOfType<Flow::Interaction::Tap>())
        if (tap->IsRunning()) started |= SolveTap(*tap);
    for (auto* drag :
         engine::GameObject::FindObjectsOfType<Flow::Interaction::DragAnyTargetAndRun>())
        if (drag->IsRunning()) started |= SolveDrag(*drag);
    for (auto* drag :
         engine::GameObject::FindObjectsOfType<Flow::Interaction::DragSingleTargetScrollRect>())
        if (drag->IsRunning()) started |= SolveListDrag(*drag);
    for (auto* erase :
         engine::GameObject::FindObjectsOfType<Flow::Interaction::DeleteSpriteScrollRect>())
        if (erase->IsRunning()) started |= SolveErase(*erase);
    for (auto* drag :
         engine::GameObject::FindObjectsOfType<Flow::Interaction::DragAndScaleAtPickUp>())
        if (drag->IsRunning()) started |= SolveScaleDrag(*drag);
    started |= SolveDropSteps();
    started |= SolveHoldAndSwipeSteps();
    started |= SolveStrokeSteps();
    started |= SolveCarouselSteps();
    if (started) busyFrames_ = 20;
}

namespace {

// Steps until the level is in play, then solves its steps until it ends; prints the result and
// returns whether it was won.
bool PlayToTheEnd(GameManager& manager, StepSolver& solver, const std::string& id,
                  int maxFramesPerLevel) {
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
            solver.Step();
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
    StepSolver solver;
    if (!onlyLevel.empty()) {
        result.played = 1;
        result.won = PlayToTheEnd(*manager, solver, onlyLevel, maxFramesPerLevel) ? 1 : 0;
        if (!result.won) result.unfinished.push_back(onlyLevel);
        result.failed = !engine::Application::failure().empty();
        return result;
    }
    if (!StepUntil([] { return Shown<UIPageHome>(); }, 60 * 30)) {
        if (engine::Application::failure().empty())
            std::printf("knotwise: the home page did not come up\n");
        result.failed = true;
        return result;
    }
    // The day's gift over the home page is put away, so that it takes no tap meant for a level.
    if (Shown<UIPageDailyGift>()) UIManager::Instance->GetPage<UIPageDailyGift>()->Hide().Forget();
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
        if (PlayToTheEnd(*manager, solver, id, maxFramesPerLevel))
            ++result.won;
        else
            result.unfinished.push_back(id);
        engine.StepFrames(30, kFrame);
    }
    result.failed |= !engine::Application::failure().empty();
    return result;
}
