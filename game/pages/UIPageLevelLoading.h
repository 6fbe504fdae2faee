#pragma once
// The page between the home screen and a level. Its bar fills from 0 to 100 % over a set time
// behind a cover that fades away; its Show completes only when the bar is full, so callers use
// it as a timed pause. It runs in scaled time: callers show it with play running.

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPage.h"

class UIPageLevelLoading : public UIPage {
public:
    static constexpr const char* ZERO_PERCENTAGE = "0%";
    static constexpr const char* PercentageFormat = "{0:N0}%";

    // Editor-set.
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Image> fillImage;
    float filledTime = 0;
    engine::Ref<engine::Image> fadeBg;
    float fadeOutDuration = 0;
    engine::Ease fadeOutEase = engine::Ease::Linear;
    float fadeInDuration = 0;
    engine::Ease fadeInEase = engine::Ease::Linear;

    engine::Fresh<engine::Tween> fadeBgTween;
    engine::Fresh<engine::Tween> fillTween;

    // The percentage of the bar's fill.
    void OnUpdateProgress();
    // The cover fades to transparent (on show) or to opaque (on hide).
    engine::Task<> FadeOut();
    engine::Task<> FadeIn();

    // The bar's share, 0..1; kept here so the show lasts its fill time whatever the scene set.
    float fillAmount() const { return fill_; }

    KW_REFLECT(UIPageLevelLoading, UIPage, loadingText, fillImage, filledTime, fadeBg,
               fadeOutDuration, fadeOutEase, fadeInDuration, fadeInEase)

protected:
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    void SetFill(float amount);
    engine::Task<> FadeCover(float from, float to, float duration, engine::Ease ease);

    engine::Fresh<float> fill_;
};
