#pragma once
// The popup shown when the level clock runs out, with game time stopped. Giving up loses the
// level with the time-up reason; continuing after a rewarded advert gives the clock ReviveTime
// more seconds. Either way game time runs again.

#include "engine/animation/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageTimeUp : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* TimeUpID = "TimeUp";
    static constexpr const char* ClickButtonSfxKey = "ClickButton";
    static constexpr const char* TimeUpSfxKey = "Alarm Clock";
    static constexpr const char* ClockAnimName = "Animation";

    engine::Ref<engine::Button> rejectButton;
    engine::Ref<engine::Button> acceptButton;
    // The ringing clock; its state runs in unscaled time, as game time is stopped.
    engine::Ref<engine::Animator> clockAnimator;

    // Give up: "SetLosingReason" with the localized time-up text, "LevelLose", time scale 1,
    // then this page hides while the lose page shows.
    engine::Task<> OnClickRejectHandler();
    // Continue: asks for a rewarded advert.
    void OnClickAcceptHandler();
    // The advert's reward: the clock runs on with more time, and the page hides.
    void OnShowRewardedSuccessHandler(bool rewarded);

    KW_REFLECT(UIPageTimeUp, UIPageFadeCanvasGroup, rejectButton, acceptButton, clockAnimator,
               OnClickAcceptHandler)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    // Leaves the bottom banner hidden: the next page to show decides it.
    engine::Task<> OnHide() override;
};
