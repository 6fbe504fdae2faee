/*
 * Keeps a count, its text and a fill image together. The count changes at once and the text is
 * written from it, while DoFill tweens the image towards Fraction. Fills share one tween handle,
 * so a new fill replaces the one still running.
 */
#include "game/ui/UIProgressBar.h"

#include <algorithm>

#include "engine/data/Format.h"
#include "engine/tween/Tweens.h"
#include "game/core/EditorReference.h"

void UIProgressBar::SetMaxValue(int value) {
    maxValue = value;
    ResetProgressBar();
    // Written after the reset so that it shows the zeroed count: a maximum of 5 reads 0/5.
    UpdateText();
}

void UIProgressBar::ResetProgressBar() {
    currentValue = 0;
    // A fill still running would go on writing its own amounts over the zero set below.
    fillTween.Kill();
    if (CheckReference(*this, fillImage.alive(), "fillImage")) fillImage->SetFillAmount(0);
}

void UIProgressBar::UpdateText() {
    if (CheckReference(*this, text.alive(), "text"))
        text->SetText(engine::Format(FractionFormat, currentValue, maxValue));
}

void UIProgressBar::SetValue(int value, std::function<void()> callback) {
    // A negative maximum would make the range empty; the count then stays at 0.
    currentValue = std::clamp(value, 0, std::max(maxValue, 0));
    UpdateText();
    DoFill(true, std::move(callback));
}

void UIProgressBar::IncreaseValue(int value) {
    currentValue += value;
    DoFill(true, {});
    UpdateText();
}

float UIProgressBar::Fraction() const {
    if (maxValue == 0) return currentValue > 0 ? 1.0f : 0.0f;
    // Cast before dividing, as integer division would turn 3 of 4 into 0 instead of 0.75.
    return static_cast<float>(currentValue) / static_cast<float>(maxValue);
}

void UIProgressBar::DoFill(bool hasEffect, std::function<void()> callback) {
    // Without an image no fill starts, and the callback is dropped without being run.
    if (!CheckReference(*this, fillImage.alive(), "fillImage")) return;
    const float fraction = Fraction();
    if (!hasEffect) {
        fillImage->SetFillAmount(fraction);
        return;
    }
    fillTween.Kill();
    engine::Image* image = fillImage.get();
    // The getter supplies the start, so the bar carries on from what it shows: cut short at 0.3
    // with a new target of 0.8, it moves from 0.3 and not from empty.
    fillTween = engine::Tweens::To<float>(
                    image, [image] { return image->GetFillAmount(); },
                    [image](float amount) { image->SetFillAmount(amount); }, fraction, duration)
                    .SetEase(ease)
                    .SetOwner(this);
    if (callback) fillTween.OnComplete(std::move(callback));
}
