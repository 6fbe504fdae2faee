/*
 * Counts found items against a total and shows the result as a text and as a bar. SetMaxItems
 * begins a count, and each IncreaseItem raises it before the bar and the text read it.
 */
#include "game/ui/CountItemAndSetProgressBar.h"

#include "engine/data/Format.h"
#include "engine/ui/UITweens.h"
#include "game/core/EditorReference.h"

void CountItemAndSetProgressBar::OnEnable() {
    currentNumberItems = 0;
    UpdateText();
}

void CountItemAndSetProgressBar::SetMaxItems(int value) {
    maxItems = value;
    ResetProgressBar();
    UpdateText();
}

void CountItemAndSetProgressBar::IncreaseItem() {
    currentNumberItems += 1;
    DoFill();
    UpdateText();
}

void CountItemAndSetProgressBar::ResetProgressBar() {
    currentNumberItems = 0;
    if (CheckReference(*this, fillImage.alive(), "fillImage")) fillImage->SetFillAmount(0);
}

void CountItemAndSetProgressBar::DoFill() {
    // The old fill is ended first, so two tweens never pull the bar to different ends.
    fillTween.Kill();
    if (!CheckReference(*this, fillImage.alive(), "fillImage")) return;
    // A total of 0 gives infinity (or nothing): the fill tween holds its end to the bar.
    const float share = static_cast<float>(currentNumberItems) / static_cast<float>(maxItems);
    // With 3 of 5 items the end is 0.6; without the casts the integer division would give 0.
    fillTween = engine::TweenFillAmount(*fillImage, share, duration).SetEase(ease).SetOwner(this);
}

void CountItemAndSetProgressBar::UpdateText() {
    if (CheckReference(*this, text.alive(), "text"))
        text->SetText(engine::Format(FractionFormat, currentNumberItems, maxItems));
}
