#pragma once
// A fill bar with a count text "{0}/{1}" (count, maximum). The fill follows the count with a
// tween, so what it shows can lag the count for the tween's duration.

#include <functional>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIProgressBar : public engine::Behaviour {
public:
    static constexpr const char* FractionFormat = "{0}/{1}";

    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> text;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    int currentValue = 0;
    int maxValue = 0;
    engine::Fresh<engine::Tween> fillTween;

    // Count 0, bar empty at once, text written.
    void SetMaxValue(int maxValue);
    // The count held to 0..maxValue; the bar fills to it. `callback` runs once that fill
    // completes, and never when a later fill cuts it short.
    void SetValue(int value, std::function<void()> callback = {});
    // Not held to the maximum: the text can read 6/5.
    void IncreaseValue(int value);

    void ResetProgressBar();
    void UpdateText();
    void DoFill(bool hasEffect, std::function<void()> callback);
    // The share of the bar the count fills. With a maximum of 0 the bar is empty, or full once
    // the count is above 0, rather than undefined.
    float Fraction() const;

    KW_REFLECT(UIProgressBar, engine::Behaviour, fillImage, text, duration, ease, SetMaxValue,
               IncreaseValue)
};
