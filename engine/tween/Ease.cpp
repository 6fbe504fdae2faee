/*
 * Turns normalised time into progress through one switch, EvaluateEase(), and converts eases to
 * and from their written names. Elastic and Bounce each have one base form, which is mirrored as 1
 * - f(1 - t) for the opposite form and halved and joined at t = 0.5 for InOut. No state is kept
 * between calls. The name table is indexed by the enum's value, so its order is tied to the
 * declaration in the header.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;
constexpr float kDefaultOvershoot = 1.70158f;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) {
    return Pow(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
// Two half-size power curves that meet at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625,
// and t = 0.75 gives 1 - 0.125 * 0.5 = 0.9375, its mirror image.
float InOutPower(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

// Four parabolas of equal steepness, each shifted so that it meets its neighbour at height 1. The
// second is centred on 1.5 / 2.75 with its low point at 0.75; at its edges, 0.5 / 2.75 away, it
// adds 0.25 and so reaches 1. Changing one constant alone opens a jump between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic swing: a decaying sine that reaches 1 at t = 1 (Out form; In and InOut mirror it).
struct Elastic {
    float amplitude, period, phase;
    Elastic(EaseShape shape, float defaultPeriod) {
        amplitude = shape.overshootOrAmplitude;
        period = shape.period > 0 ? shape.period : defaultPeriod;
        // asin() below needs 1 / amplitude to be at most 1, so smaller amplitudes, the default 0
        // included, are raised to 1.
        if (amplitude < 1.0f) {
            amplitude = 1.0f;
            phase = period / 4.0f;
        } else {
            // This phase makes amplitude * sin(...) exactly 1 at the end of the swing, whatever
            // the amplitude.
            phase = period / kTwoPi * std::asin(1.0f / amplitude);
        }
    }
    // Swing of the In form at t (t <= 1).
    float In(float t) const {
        float u = t - 1.0f;
        return -(amplitude * std::exp2(10.0f * u) * std::sin((u - phase) * kTwoPi / period));
    }
};

}  // namespace

float EvaluateEase(Ease ease, float t, EaseShape shape) {
    // Zero stands for the default, so an overshoot of exactly 0 cannot be asked for.
    float s = shape.overshootOrAmplitude != 0 ? shape.overshootOrAmplitude : kDefaultOvershoot;
    switch (ease) {
        case Ease::Linear:
        case Ease::Curve:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // The formula gives 2^-10, about 0.001, at t = 0, so the end is pinned to keep a tween
            // from starting with a small jump. The other Expo and Elastic cases pin their ends
            // likewise.
            return t <= 0 ? 0 : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            // fmax keeps the root real when t lies slightly outside 0..1.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) * 0.5f
                            : (std::sqrt(std::fmax(0.0f, 1.0f - Pow(-2.0f * t + 2.0f, 2))) + 1.0f) *
                                  0.5f;
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // The larger factor makes up for the halving: with the default overshoot InOutBack
            // still dips to about -0.1, as InBack does.
            float s2 = s * 1.525f;
            if (t < 0.5f) return (4.0f * t * t * ((s2 + 1.0f) * 2.0f * t - s2)) * 0.5f;
            float u = 2.0f * t - 2.0f;
            return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return Elastic(shape, 0.3f).In(t);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return 1.0f - Elastic(shape, 0.3f).In(1.0f - t);
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            Elastic e(shape, 0.45f);
            return t < 0.5f ? e.In(2.0f * t) * 0.5f : 1.0f - e.In(2.0f - 2.0f * t) * 0.5f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

namespace {
// Must stay in the order of the enum: the assertion below catches a missing or extra name, but not
// two that are swapped.
constexpr const char* kNames[] = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce", "Curve",
};
constexpr int kNameCount = sizeof(kNames) / sizeof(kNames[0]);
static_assert(kNameCount == static_cast<int>(Ease::Curve) + 1);
}  // namespace

const char* EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kNameCount ? kNames[i] : "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    // The match is exact and case-sensitive. "Curve" is accepted too, although the name carries no
    // curve with it.
    for (int i = 0; i < kNameCount; ++i)
        if (name == kNames[i]) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
