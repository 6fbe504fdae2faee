/*
 * Checks widgets that change a camera or a transform: a camera size that follows the screen, a
 * looping background, and scale and rotation tweens. Expected values are worked out from frames of
 * 0.25 s, except for the background, which moves per frame whatever the frame's length. Most
 * objects are built inactive and switched on once their fields are set, so that enabling finds
 * them complete. The tween tests mix restart, disable and destroy with the delay, since code
 * waiting there must not act on outdated state.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/graphics/Screen.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/CameraScaler.h"
#include "game/ui/LoopBg.h"
#include "game/ui/TweenRotation.h"
#include "game/ui/TweenScale.h"

namespace {

using engine::Vector3;

TEST_F(UiTest, CameraScalerKeepsTheReferenceWidthOnNarrowScreens) {
    auto* go = engine::GameObject::Create("camera");
    auto* cam = go->AddComponent<engine::Camera>();
    auto* scaler = go->AddComponent<CameraScaler>();
    scaler->cam = cam;
    struct Case {
        int width, height;
        float size;
    };
    // The size stays 5 up to the proportions of 1080x1920 and grows on taller screens. For
    // 1080x2400 it is 5 * 2400 / 1920 = 6.25, and 720x1600 has the same proportions. 1536x2048 is
    // wider, so it keeps 5.
    for (Case c : {Case{1080, 1920, 5.0f}, Case{1536, 2048, 5.0f}, Case{1080, 2400, 6.25f},
                   Case{720, 1600, 6.25f}}) {
        engine::Screen::SetResolution(c.width, c.height);
        Step();
        EXPECT_FLOAT_EQ(c.size, cam->orthographicSize) << c.width << "x" << c.height;
    }
}

TEST_F(UiTest, CameraScalerWithoutACameraReportsOnceAndDoesNothing) {
    engine::GameObject::Create("scaler")->AddComponent<CameraScaler>();
    // Three frames with a single report show that the error is not repeated every frame.
    Step(3);
    EXPECT_EQ(1, log.Count(engine::LogLevel::Error, "CameraScaler on scaler has no cam"));
}

// Background pieces scrolling up from y = 0 towards an end at y = 30.
class LoopBgTest : public UiTest {
protected:
    LoopBgTest() {
        auto* root = engine::GameObject::Create("bg");
        // Kept off until a test has set its own values and switches it on.
        root->SetActive(false);
        loop = root->AddComponent<LoopBg>();
        loop->start = engine::GameObject::Create("start", root->transform())->transform();
        loop->end = engine::GameObject::Create("end", root->transform())->transform();
        loop->end->SetLocalPosition({0, 30, 0});
        for (float y : {0.0f, 21.0f}) {
            auto* piece = engine::GameObject::Create("piece", root->transform())->transform();
            piece->SetLocalPosition({0, y, 0});
            loop->bgs.emplace_back(piece);
        }
        loop->speed = 2;
    }
    float Y(int i) { return loop->bgs[i]->localPosition().y; }
    LoopBg* loop;
};

TEST_F(LoopBgTest, MovesAFixedStepPerFrameAndWrapsWithinTenUnitsOfTheEnd) {
    loop->gameObject()->SetActive(true);
    Step();  // 21 + 2 = 23: within 10 of 30, back to the start
    EXPECT_FLOAT_EQ(2, Y(0));
    EXPECT_FLOAT_EQ(0, Y(1));
    // Four times the usual frame length, yet the piece goes from 2 to 4 just as it went from 0 to
    // 2.
    engine.Step(1.0f);  // a longer frame moves the same step
    EXPECT_FLOAT_EQ(4, Y(0));
}

TEST_F(LoopBgTest, ZeroSpeedNeverMoves) {
    loop->speed = 0;
    // 12 is more than 10 away from the end at 30, so the wrap cannot move this piece either.
    loop->bgs[1]->SetLocalPosition({0, 12, 0});
    loop->gameObject()->SetActive(true);
    Step(5);
    EXPECT_FLOAT_EQ(0, Y(0));
    EXPECT_FLOAT_EQ(12, Y(1));
}

// Scales its object to 2 after a delay of 1 s.
class TweenScaleTest : public UiTest {
protected:
    TweenScaleTest() {
        go = engine::GameObject::Create("scaled");
        go->SetActive(false);
        scale = go->AddComponent<TweenScale>();
        scale->delay = 1;
        scale->endValue = {2, 2, 2};
        scale->duration = 0.5f;
        go->SetActive(true);
    }
    float X() const { return go->transform()->localScale().x; }
    engine::GameObject* go;
    TweenScale* scale;
};

TEST_F(TweenScaleTest, ScalesAfterItsDelay) {
    scale->StartScale();
    // Three frames are 0.75 s, still within the delay of 1 s.
    Step(3);
    EXPECT_FLOAT_EQ(1, X());
    Step();  // the delay ends at this frame's update; the tween takes its first step at once
    // One frame is half of the 0.5 s duration, so the scale is halfway from 1 to 2.
    EXPECT_FLOAT_EQ(1.5f, X());
    EXPECT_TRUE(scale->rotationTween.IsActive());
    Step();
    EXPECT_FLOAT_EQ(2, X());
}

TEST_F(TweenScaleTest, TwoStartsWithinTheDelayMakeOneTween) {
    scale->StartScale();
    Step(2);
    scale->StartScale();
    // Frame 4 ends the first call's delay. The second call came at frame 2, so its own delay lasts
    // until frame 6.
    Step(2);  // the first call's delay is over: it gives way to the second
    EXPECT_FALSE(scale->rotationTween.IsActive());
    EXPECT_EQ(0, engine::TweenManager::Current().ActiveCount());
    Step(2);
    EXPECT_TRUE(scale->rotationTween.IsActive());
    // A count of 1 rules out a leftover tween from the first call, which IsActive on the stored
    // tween alone would not reveal.
    EXPECT_EQ(1, engine::TweenManager::Current().ActiveCount());
}

TEST_F(TweenScaleTest, DisabledDuringTheDelayStartsNothing) {
    scale->StartScale();
    Step(2);
    go->SetActive(false);
    // Goes past the end of the delay, so a start that was only postponed would show.
    Step(4);
    EXPECT_FALSE(scale->rotationTween.IsActive());
    EXPECT_FLOAT_EQ(1, X());
}

TEST_F(TweenScaleTest, UnscaledScaleRunsWhilePlayIsPaused) {
    scale->ignoreTimeScale = true;
    engine::Time::SetTimeScale(0);
    scale->StartScale();
    // Four frames of delay and one more to finish the scale, with two to spare.
    Step(7);
    EXPECT_FLOAT_EQ(2, X());
}

TEST_F(TweenScaleTest, DestroyedDuringTheDelayIsLeftAlone) {
    scale->StartScale();
    engine::Object::Destroy(go);
    Step(6);
    // The object is gone by now, so the test asks the manager and no longer touches go or scale.
    EXPECT_EQ(0, engine::TweenManager::Current().ActiveCount());
}

TEST_F(UiTest, TweenRotationRestartsFromItsFirstRotationOnEveryEnable) {
    auto* go = engine::GameObject::Create("spinner");
    go->SetActive(false);
    auto* rotation = go->AddComponent<TweenRotation>();
    rotation->endValue = {0, 0, 90};
    rotation->duration = 1;
    go->SetActive(true);
    Step(4);
    EXPECT_NEAR(90, go->transform()->eulerAngles().z, 1e-3f);
    go->SetActive(false);
    // Turned while off, to show that enabling goes back to the rotation of the first enable
    // instead of taking this one as its start.
    go->transform()->SetEulerAngles({0, 0, 45});
    go->SetActive(true);
    EXPECT_NEAR(0, go->transform()->eulerAngles().z, 1e-3f);
    Step(2);
    // Half of the 1 s turn from 0 to 90. A start from 45 would have given 67.5.
    EXPECT_NEAR(45, go->transform()->eulerAngles().z, 1e-3f);
}

}  // namespace
