#pragma once
// Easing curves: map the normalised time of a play (0..1) to its progress. Progress starts at 0
// and ends at 1; Back and Elastic go beyond on the way.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Set through Tween::SetEase(const EaseCurve&); evaluates the tween's curve.
    Curve,
};

// Shape of Back and Elastic. Zero means the ease's own default: an overshoot of 1.70158 for Back,
// an amplitude of 1 and a period of 0.3 (0.45 for InOutElastic) for Elastic.
struct EaseShape {
    float overshootOrAmplitude = 0;
    float period = 0;
};

// Progress at normalised time t. Curve is evaluated as Linear here: the curve belongs to a tween.
float EvaluateEase(Ease ease, float t, EaseShape shape = {});

// The ease's name as written in asset files ("OutQuad"), and back.
const char* EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
