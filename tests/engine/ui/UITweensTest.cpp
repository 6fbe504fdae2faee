/*
 * Steps a real Engine by hand and compares tweened interface values with numbers worked out
 * beforehand. Each test makes its Engine first, then a canvas, then the elements the tweens act
 * on. The tweens are linear and last one second, so the elapsed seconds are also the fraction of
 * the way covered. Between them the tests follow a tween from its start to its end, through a
 * stopped time scale, and to its removal by a destroyed object or an explicit kill.
 */
#include <gtest/gtest.h>

#include <limits>

#include "UITestScene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using namespace engine::test;

TEST(UITweensTest, InterfaceValuesTweenAndDieWithTheirComponent) {
    Engine engine;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = MakeImage("Bar", canvas->transform(), {0, 0}, {200, 20});
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    bar->SetFillAmount(0);

    // The end of 3 is cut to 1, so a quarter second shows 0.25; an end left at 3 would show 0.75.
    TweenFillAmount(*bar, 3, 1).SetEase(Ease::Linear);  // eases to full, held to 0..1
    TweenAlpha(*group, 0, 1).SetEase(Ease::Linear).SetUnscaledTime();
    TweenAnchoredPosition(*bar->rectTransform(), {100, 0}, 1).SetEase(Ease::Linear);
    TweenColor(*bar, Color::red(), 1).SetEase(Ease::Linear);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_TRUE(Near(bar->rectTransform()->anchoredPosition(), {25, 0}));
    EXPECT_FLOAT_EQ(bar->color.g, 0.75f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.75f);

    // Only the fade ignores the time scale. It reaches its full second here (0.25 + 0.5 + 0.25)
    // and alpha 0, while the position stays at 75, where 0.75 scaled seconds left it.
    Time::SetTimeScale(0);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "the fade runs in real time";
    EXPECT_TRUE(Near(bar->rectTransform()->anchoredPosition(), {75, 0}));

    // The bar's three tweens are still a quarter second short of their end, and with the time
    // scale at 0 they cannot finish by themselves. A count of 0 therefore means they went with the
    // bar.
    Object::Destroy(bar->gameObject());
    engine.StepFrames(2, 0.25f);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST(UITweensTest, AScrollTweenIsKilledThroughItsScrollView) {
    Engine engine;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content is 600 taller than the view, so its centre travels from 300 to -300. At 300 its
    // lower edge is at 300 - 500 = -200, level with the view's, which is position 0.
    RectTransform* content = MakeRect("Content", view->transform(), {0, 300}, {400, 1000});
    scroll->content = content;
    ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    TweenNormalizedPosition(*scroll, {0, 1}, 1).SetEase(Ease::Linear);
    engine.Step(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // The tween is only half done, so it is still there to be counted, and it is found by the
    // scroll view rather than by the content it moves.
    EXPECT_EQ(TweenManager::Current().KillTweensOf(scroll), 1);
}

// A fill's end beyond what it can show is held to 0..1 before the tween starts; not a number
// reads as empty, on the image and as the end.
TEST(UITweensTest, FillEndsOutsideTheBarAreHeldBeforeTheTweenStarts) {
    Engine engine;
    Canvas* canvas = MakeCanvas("Canvas");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float start, to, quarter, end;
    };
    // An end of 2 that was not held would show 0.5 after a quarter second instead of 0.25. The
    // falling cases start at 1, so that an end read as empty is a visible change.
    for (Case c : {Case{0, 2, 0.25f, 1}, Case{0, inf, 0.25f, 1}, Case{1, -inf, 0.75f, 0},
                   Case{1, nan, 0.75f, 0}}) {
        Image* bar = MakeImage("Bar", canvas->transform(), {0, 0}, {200, 20});
        bar->SetFillAmount(c.start);
        TweenFillAmount(*bar, c.to, 1).SetEase(Ease::Linear);
        engine.Step(0.25f);
        EXPECT_FLOAT_EQ(bar->GetFillAmount(), c.quarter) << c.to;
        engine.Step(1);
        EXPECT_FLOAT_EQ(bar->GetFillAmount(), c.end) << c.to;
    }
    Image* bar = MakeImage("Bar", canvas->transform(), {0, 0}, {200, 20});
    bar->SetFillAmount(nan);
    EXPECT_EQ(bar->GetFillAmount(), 0);
}
