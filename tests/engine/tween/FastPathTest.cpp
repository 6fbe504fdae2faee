// A plain running transform tween is stepped on a fast path. A per-frame callback keeps an
// otherwise identical tween on the full path, so each pair below runs the same motion both ways
// and every frame must agree to the bit: values, the frame of the end, callbacks and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace engine::test {
namespace {

using Value = TweenManager::TransformValue;

// Two objects under two like parents, one moved on each path.
struct Pair {
    explicit Pair(TweenManager& m) : manager(m) {
        for (int k = 0; k < 2; ++k) {
            GameObject* parent = GameObject::Create("parent");
            parent->transform()->SetPosition({3, -1, 2});
            parent->transform()->SetLocalScale({2, 0.5f, 1});
            object[k] = GameObject::Create("moved");
            keep[k] = object[k]->shared_from_this();  // readable once destroyed
            object[k]->transform()->SetParent(parent->transform(), false);
            object[k]->transform()->SetLocalPosition({1, -2, 0.5f});
            object[k]->transform()->SetLocalScale({1, 1, 1});
        }
    }
    Transform& at(int k) { return *object[k]->transform(); }
    // The same tween on both objects; the second is kept on the full path.
    void Make(Value value, const Vector3& to, float duration) {
        for (int k = 0; k < 2; ++k) {
            const std::string side = k == 0 ? "fast " : "full ";
            tween[k] = manager.Move(at(k), value, to, duration)
                           .OnComplete([this, side] { log.push_back(side + "complete"); })
                           .OnKill([this, side] { log.push_back(side + "kill"); });
            if (k == 1) tween[k].OnUpdate([] {});
        }
    }
    template <class F>
    void Both(F&& change) {
        change(tween[0]);
        change(tween[1]);
    }
    // Both sides alike this frame, and each side's callbacks alike so far.
    void ExpectSame(int frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(tween[0].IsActive(), tween[1].IsActive());
        for (auto read : {&Transform::localPosition, &Transform::localScale}) {
            const Vector3 a = (at(0).*read)(), b = (at(1).*read)();
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.z, b.z);
        }
        std::vector<std::string> fast, full;
        for (const std::string& l : log)
            (l.rfind("fast ", 0) == 0 ? fast : full).push_back(l.substr(5));
        EXPECT_EQ(fast, full);
    }

    TweenManager& manager;
    GameObject* object[2] = {};
    std::shared_ptr<Object> keep[2];
    Tween tween[2];
    std::vector<std::string> log;
};

TEST_F(TweenTest, TheFastPathGivesTheFullPathsValuesAndEndFrame) {
    const float durations[] = {0.1f, 1.0f / 3, 0.5f, 1, 2.7f, 10};
    const float frames[] = {1.0f / 60, 0.016f, 0.1f, 0.25f};
    const float scales[] = {1, 0.5f, 1.7f};
    const Ease eases[] = {Ease::Linear,  Ease::OutQuad,    Ease::InOutSine,
                          Ease::InCubic, Ease::OutExpo,    Ease::InOutCirc,
                          Ease::OutBack, Ease::OutElastic, Ease::OutBounce};
    const Value values[] = {Value::Position, Value::LocalPosition, Value::LocalScale};
    int made = 0;
    for (float duration : durations)
        for (float frame : frames)
            for (float scale : scales) {
                const Ease ease = eases[made % std::size(eases)];
                const Value value = values[made % std::size(values)];
                const bool unscaled = made % 4 == 3;
                ++made;
                SCOPED_TRACE(testing::Message()
                             << "duration " << duration << " frame " << frame << " scale " << scale
                             << " ease " << EaseName(ease) << " value " << int(value)
                             << " unscaled " << unscaled);
                Time::SetTimeScale(scale);
                Pair pair(manager());
                pair.Make(value, {5, 7, -1}, duration);
                pair.Both([&](Tween& t) { t.SetEase(ease).SetUnscaledTime(unscaled); });
                int frameCount = 0, fastFrames = 0;
                while (pair.tween[0].IsActive() || pair.tween[1].IsActive()) {
                    engine.Step(frame);
                    pair.ExpectSame(++frameCount);
                    if (manager().FastCount() > 0) ++fastFrames;
                    ASSERT_LT(frameCount, 5000);
                }
                EXPECT_EQ((std::vector<std::string>{"fast complete", "fast kill", "full complete",
                                                    "full kill"}),
                          pair.log);
                // Taken to the fast path by its first frame, left for the full one by its last.
                EXPECT_EQ(frameCount - 1, fastFrames);
            }
    Time::SetTimeScale(1);
}

// Handles changing a tween on the fast path, kills and completions, targets destroyed and
// tweens made meanwhile: each pair gets the same things at the same frames.
TEST_F(TweenTest, ChangesOnTheFastPathMatchTheFullPath) {
    struct Case {
        const char* name;
        int frame;  // when the change is made, between frames
        void (*change)(Pair&);
        int again = 0;  // when it is made a second time, if ever
    } cases[] = {
        {"new ease", 3, [](Pair& p) { p.Both([](Tween& t) { t.SetEase(Ease::InOutBack); }); }},
        {"paused, then played", 3,
         [](Pair& p) { p.Both([](Tween& t) { t.IsPlaying() ? t.Pause() : t.Play(); }); }, 6},
        {"loops added", 2,
         [](Pair& p) { p.Both([](Tween& t) { t.SetLoops(3, LoopType::Yoyo); }); }},
        {"delay added", 2, [](Pair& p) { p.Both([](Tween& t) { t.SetDelay(0.3f); }); }},
        {"snapping", 2, [](Pair& p) { p.Both([](Tween& t) { t.SetSnapping(); }); }},
        {"unscaled", 2, [](Pair& p) { p.Both([](Tween& t) { t.SetUnscaledTime(); }); }},
        {"killed", 4, [](Pair& p) { p.Both([](Tween& t) { t.Kill(); }); }},
        {"completed", 4, [](Pair& p) { p.Both([](Tween& t) { t.Complete(); }); }},
        {"killed completing", 4, [](Pair& p) { p.Both([](Tween& t) { t.Kill(true); }); }},
        {"killed by target", 4,
         [](Pair& p) {
             for (int k = 0; k < 2; ++k) p.manager.KillTweensOf(&p.at(k), true);
         }},
        {"target destroyed", 4,
         [](Pair& p) {
             for (GameObject* o : p.object) Object::Destroy(o);
         }},
        {"owner destroyed", 4,
         [](Pair& p) {
             for (Tween& t : p.tween) {
                 GameObject* owner = GameObject::Create("owner");
                 t.SetOwner(owner);
                 Object::Destroy(owner);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(0.5f);
        Pair pair(manager());
        pair.Make(Value::Position, {5, 7, -1}, 2);
        for (int frame = 1; frame <= 200 && (pair.tween[0].IsActive() || pair.tween[1].IsActive());
             ++frame) {
            if (frame == c.frame) {
                EXPECT_EQ(1, manager().FastCount());
            }
            if (frame == c.frame || frame == c.again) c.change(pair);
            engine.Step(0.1f);
            pair.ExpectSame(frame);
        }
        EXPECT_FALSE(pair.tween[0].IsActive());
        EXPECT_FALSE(pair.tween[1].IsActive());
    }
    Time::SetTimeScale(1);
}

// Tweens run in the order made whichever path they take; one killed during the frame does not
// run, and one made during it first runs in the next frame.
TEST_F(TweenTest, TweensMadeOrKilledDuringAFrameKeepTheOrderMade) {
    Transform& a = *GameObject::Create("a")->transform();
    Transform& b = *GameObject::Create("b")->transform();
    Transform& c = *GameObject::Create("c")->transform();
    Tween fast, made;
    int frame = 0;
    // On the full path, made first: it sees where the fast one left `a` in the last frame.
    Tweens::To<float>(
        &b, [] { return 0.0f; },
        [&](float) {
            b.SetPosition(a.position());
            if (frame == 2) made = Tweens::Move(c, {1, 0, 0}, 1).SetEase(Ease::Linear);
            if (frame == 3) fast.Kill();
        },
        1, 10);
    fast = Tweens::Move(a, {4, 0, 0}, 1).SetEase(Ease::Linear);
    for (float expected : {1.0f, 2.0f}) {
        ++frame;
        Step();
        EXPECT_FLOAT_EQ(expected, a.position().x);
        EXPECT_FLOAT_EQ(expected - 1, b.position().x);
    }
    EXPECT_EQ(1, manager().FastCount());
    EXPECT_FLOAT_EQ(0, c.position().x);
    ++frame;
    Step();
    EXPECT_FALSE(fast.IsActive());
    EXPECT_FLOAT_EQ(2, a.position().x);
    EXPECT_FLOAT_EQ(2, b.position().x);
    EXPECT_FLOAT_EQ(0.25f, c.position().x);
    EXPECT_TRUE(made.IsActive());
}

}  // namespace
}  // namespace engine::test
