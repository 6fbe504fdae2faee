// The animated-character, carousel and script levels played with the mouse as in the window: each
// turn the test looks at the step that waits and does with the mouse what a player would (a click
// on what a tap waits for, a press held on a switch, a swipe across a carousel, a drag of the
// bookcase towards its far end), until the win page shows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "game/interaction/Hold.h"
#include "game/interaction/MoveGameObjectFollowFinger.h"
#include "game/interaction/SwipeLeftRightAndMove.h"
#include "game/interaction/Tap.h"
#include "game/levels/CheckCorrectAnswerLevel039.h"
#include "game/mechanics/CenterScrollViewItem.h"
#include "tests/e2e/MouseLevels.h"

namespace {

using engine::GameObject;

class MouseTurnsTest : public MouseLevelsTest {
protected:
    engine::Vector2 Screen(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A carousel that does not show the first carousel's fruit yet, at rest.
    bool SwipeACarousel() {
        for (auto* swipe :
             GameObject::FindObjectsOfType<Flow::Interaction::SwipeLeftRightAndMove>()) {
            CenterScrollViewItem* mine = swipe->centerScrollViewItem.get_or_null();
            auto* check = dynamic_cast<CheckCorrectAnswerLevel039*>(swipe->checkNode.get_or_null());
            if (!swipe->IsRunning() || !mine || !check || !swipe->area.alive() ||
                mine->MoveTween().IsActive())
                continue;
            CenterScrollViewItem* first = check->centerScrollViewItems.front().get_or_null();
            const int wanted = first->GetIdOfCenter();
            bool turn = mine->GetIdOfCenter() != wanted;
            if (mine == first) {  // all agree on a fruit found already: look for the next
                turn = check->CorrectAnswers().contains(wanted);
                for (auto& other : check->centerScrollViewItems)
                    turn &= other->GetIdOfCenter() == wanted;
            }
            if (!turn) continue;
            engine::Vector3 from = swipe->area->bounds().center;
            Drag(Screen(from),
                 Screen(from - engine::Vector3{1.5f * swipe->minDistance + 0.1f, 0, 0}), 8, 2);
            return true;
        }
        return false;
    }
    // The bookcase dragged to whichever end of its track is farther from what it hides.
    bool DragTheMover() {
        for (auto* mover : GameObject::FindObjectsOfType<MoveGameObjectFollowFinger>()) {
            engine::BoxCollider2D* item = mover->draggable.get_or_null();
            if (!mover->isActiveAndEnabled() || !item || mover->speed == 0 || moved_) continue;
            engine::Vector3 at = item->transform()->position();
            float left = mover->horizontalBound.left, right = mover->horizontalBound.right;
            float aim = 0;
            for (auto* tap : GameObject::FindObjectsOfType<Flow::Interaction::Tap>())
                if (tap->IsRunning() && tap->target.alive()) aim = tap->target->bounds().center.x;
            float toX = std::abs(left - aim) >= std::abs(right - aim) ? left : right;
            engine::Vector3 press =
                item->bounds().center + engine::Vector3{0, -0.3f, 0} * item->bounds().size().y;
            Drag(Screen(press), Screen(press + engine::Vector3{(toX - at.x) / mover->speed, 0, 0}),
                 12, 2);
            moved_ = true;
            return true;
        }
        return false;
    }
    bool HoldTheSwitch() {
        for (auto* hold : GameObject::FindObjectsOfType<Flow::Interaction::Hold>()) {
            if (!hold->IsRunning() || !hold->area.alive()) continue;
            engine::Vector2 at = Screen(hold->area->bounds().center);
            Drag(at, at, 1, static_cast<int>(hold->holdDuration / GameRun::kFrame) + 10);
            return true;
        }
        return false;
    }
    bool ClickATap() {
        for (auto* tap : GameObject::FindObjectsOfType<Flow::Interaction::Tap>()) {
            if (!tap->IsRunning() || !tap->target.alive() || !tap->target->isActiveAndEnabled())
                continue;
            engine::Vector2 at = Screen(tap->target->bounds().center);
            mouse().MouseDown(at);
            Frames(2);
            mouse().MouseUp(at);
            Frames(2);
            return true;
        }
        return false;
    }
    // Turns until the win page shows; false when no turn is left or the level never ends.
    bool PlayUntilWon() {
        for (int turn = 0; turn < 60; ++turn) {
            if (game->Shown<UIPageWin>()) return true;
            if (!(SwipeACarousel() || DragTheMover() || HoldTheSwitch() || ClickATap()))
                Frames(30);  // an animation or a wait under way
            else
                Frames(20);
        }
        return Won();
    }
    bool moved_ = false;
};

TEST_F(MouseTurnsTest, EachLevelIsWonWithTheMouse) {
    for (const char* id :
         {"Level_063", "Level_064", "Level_071", "Level_072", "Level_073", "Level_074"}) {
        SCOPED_TRACE(id);
        moved_ = false;
        Open(id);
        EXPECT_TRUE(PlayUntilWon());
        game.reset();
    }
}

}  // namespace
