#pragma once
// The head-up display's item counter: a bar that fills as the level's items are found, with a
// count text such as 3/5. It keeps its total across levels; each level that counts items starts
// it again, and enabling it again starts the count from 0 over the old total.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CountItemAndSetProgressBar : public engine::Behaviour {
public:
    static constexpr const char* FractionFormat = "{0}/{1}";

    // Editor-set.
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> text;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;

    // Run-time state: a copy starts afresh.
    engine::Fresh<int> currentNumberItems;
    engine::Fresh<int> maxItems;
    engine::Fresh<engine::Tween> fillTween;

    // A new count of this total: the text reads 0/n and the bar empties at once; a fill still
    // running goes on to its old end.
    void SetMaxItems(int maxItems);
    // One more item; the bar eases to count / total, full when the count is past the total or
    // the total is 0.
    void IncreaseItem();

    void ResetProgressBar();
    void UpdateText();
    void DoFill();

    // The count starts again from 0; the bar and the total stay.
    void OnEnable() override;

    KW_REFLECT(CountItemAndSetProgressBar, engine::Behaviour, fillImage, text, duration, ease,
               SetMaxItems, IncreaseItem)
};
