#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/async/Task.h"
#include "engine/tween/WaitForTween.h"

namespace engine::test {
namespace {

Task<void> WaitAndNote(Tween tween, Engine& engine, int& frame) {
    co_await WaitForTween(tween);
    frame = engine.time().frameCount;
}

TEST_F(TweenTest, AWaitEndsAtTheFirstPollAfterTheTweenCompletes) {
    int frame = -1;
    Tween t = Tweens::Move(tr, {1, 0, 0}, 1);
    Task<void> wait = WaitAndNote(t, engine, frame);
    Step(4);  // completes in frame 4, at the tween stage
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(-1, frame);
    Step();
    EXPECT_EQ(5, frame);
    EXPECT_TRUE(wait.IsSucceeded());
}

TEST_F(TweenTest, AWaitEndsWhenTheTweenDiesInAnyWay) {
    enum How { Killed, TargetDestroyed, EndlessKilledByTarget, AlreadyGone };
    for (How how : {Killed, TargetDestroyed, EndlessKilledByTarget, AlreadyGone}) {
        SCOPED_TRACE(how);
        GameObject* obj = GameObject::Create("moving");
        int frame = -1;
        Tween t = Tweens::Move(*obj->transform(), {1, 0, 0}, 10);
        if (how == EndlessKilledByTarget) t.SetLoops(-1);
        if (how == AlreadyGone) t.Kill();
        Task<void> wait = WaitAndNote(t, engine, frame);
        const int now = engine.time().frameCount;
        if (how == AlreadyGone) {
            EXPECT_EQ(now, frame);  // at once, inside the call
            continue;
        }
        Step();
        if (how == Killed) t.Kill();
        if (how == TargetDestroyed) Object::Destroy(obj);
        if (how == EndlessKilledByTarget) Tweens::KillTweensOf(obj->transform());
        Step(3);
        EXPECT_TRUE(wait.IsSucceeded());
        // Killed: seen at the next poll. Destroyed: the object goes at the end of the next
        // frame, the tween dies in the one after, and the poll after that sees it.
        EXPECT_EQ(how == TargetDestroyed ? now + 4 : now + 2, frame);
    }
}

// The wait belongs to the flow's component: it ends with it, and the tween goes on.
TEST_F(TweenTest, AWaitOfADestroyedComponentsFlowEndsCancelledAndLeavesTheTween) {
    struct Watcher : Component {
        Task<void> Watch(Tween tween) { co_await WaitForTween(tween); }
    };
    Tween t = Tweens::Move(tr, {1, 0, 0}, 10);
    auto* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    Task<void> watch = watcher->Watch(t);
    Step();
    Object::Destroy(watcher->gameObject());
    Step();
    EXPECT_TRUE(watch.IsCanceled());
    EXPECT_TRUE(t.IsActive());
}

}  // namespace
}  // namespace engine::test
