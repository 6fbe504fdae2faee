#pragma once
// The popup that skips the running level for a rewarded advert, opened from the head-up display
// or over the lose page. Game time stands still while it is up, and the medium rectangle takes
// the bottom banner's place. The level road hides it when a level ends.

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageSkip : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* LOG_SHOW_REWARD_SKIP = "SHOW_REWARDED_SKIP";
    static constexpr const char* CLICK_BUTTON_SFX_KEY = "ClickButton";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> watchButton;

    // The advert paid: this page and the lose page go, then "Skip".
    void OnShownRewardedSuccessHandler(bool rewarded);

    KW_REFLECT(UIPageSkip, UIPageFadeCanvasGroup, closeButton, watchButton)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    engine::Task<> ClickCloseHandler();
    void ClickWatchHandler();
    engine::Task<> SkipPaid();
};
