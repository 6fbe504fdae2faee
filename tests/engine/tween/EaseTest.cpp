/*
 * Checks the easing functions by value, then through running tweens. The standard eases are tested
 * at their ends, at known points and for overshoot, and keyed curves for interpolation between and
 * beyond their keys. The last test sets a curve and a shaped ease on tweens and compares the moved
 * positions with the same formulas.
 */
#include <gtest/gtest.h>

#include <string>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

namespace engine::test {
namespace {

TEST(Ease, EveryStandardEaseRunsFromZeroToOne) {
    // Curve serves as the end of the range, so the standard eases must be numbered without gaps
    // from 0 and stand before it.
    for (int i = 0; i < static_cast<int>(Ease::Curve); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(0.0f, EvaluateEase(e, 0), 1e-5f);
        EXPECT_NEAR(1.0f, EvaluateEase(e, 1), 1e-5f);
        EXPECT_EQ(e, ParseEase(EaseName(e)));
    }
    EXPECT_FALSE(ParseEase("OutWobble").has_value());
}

TEST(Ease, KnownPoints) {
    // Values follow from the usual formulas: InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375, InCirc
    // at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 mirrors OutBounce as 1 - 0.765625.
    struct Case {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InSine, 1.0f / 3, 0.1339746f},
        {Ease::OutSine, 1.0f / 3, 0.5f},    {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, EvaluateEase(c.ease, c.t), 1e-5f) << EaseName(c.ease);
}

TEST(Ease, BackAndElasticOvershootByTheirShape) {
    auto peak = [](Ease e, EaseShape shape) {
        float best = 0;
        for (int i = 0; i <= 1000; ++i) best = std::max(best, EvaluateEase(e, i / 1000.0f, shape));
        return best;
    };
    EXPECT_GT(peak(Ease::OutBack, {}), 1.05f);
    EXPECT_GT(peak(Ease::OutBack, {3, 0}), peak(Ease::OutBack, {}));
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(peak(Ease::OutElastic, {}), 1.0f);
    EXPECT_GT(peak(Ease::OutElastic, {2, 0.3f}), peak(Ease::OutElastic, {1, 0.3f}));
    // A longer period swings fewer times: it crosses 1 less often.
    auto crossings = [](EaseShape shape) {
        int n = 0;
        float prev = 0;
        for (int i = 1; i <= 2000; ++i) {
            float v = EvaluateEase(Ease::OutElastic, i / 2000.0f, shape) - 1;
            // The first sample has no real predecessor, so it can't count as a crossing.
            if ((v > 0) != (prev > 0) && i > 1) ++n;
            prev = v;
        }
        return n;
    };
    EXPECT_LT(crossings({1, 0.6f}), crossings({1, 0.15f}));
}

TEST(Ease, CurvesInterpolateTheirKeys) {
    EaseCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // With flat slopes at both keys the curve is 3t^2 - 2t^3, which at 0.25 gives 0.1875 - 0.03125
    // = 0.15625.
    EXPECT_NEAR(0.15625f, smooth.Evaluate(0.25f), 1e-6f);
    EXPECT_NEAR(0.5f, smooth.Evaluate(0.5f), 1e-6f);
    EXPECT_FLOAT_EQ(1.0f, smooth.Evaluate(2));  // held past the last key
    EXPECT_FLOAT_EQ(0.4f, EaseCurve::Linear().Evaluate(0.4f));
    EaseCurve unsorted({{1, 2, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(2.0f, unsorted.Evaluate(1));
    // A curve without keys returns its input, like a linear one.
    EXPECT_FLOAT_EQ(0.7f, EaseCurve().Evaluate(0.7f));
}

TEST_F(TweenTest, ATweenFollowsItsCurveAndShape) {
    Tweens::Move(tr, {4, 0, 0}, 1).SetEase(EaseCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
    Step();
    // A quarter of the way in time the curve gives 0.15625, times the distance of 4.
    EXPECT_NEAR(0.625f, tr.position().x, 1e-4f);

    Transform& other = *GameObject::Create("other")->transform();
    Tweens::Move(other, {1, 0, 0}, 1).SetEase(Ease::OutBack, 4);
    Step(2);
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, {4, 0}), other.position().x, 1e-4f);
    // With overshoot 4 the halfway value is 1 - 5 / 8 + 4 / 4 = 1.375, already past the target.
    EXPECT_GT(other.position().x, 1.0f);
}

}  // namespace
}  // namespace engine::test
