#pragma once
// The prompt to rate the game, asked for after a good win. It appears a second after it is asked
// for, its panel scaling in while it fades in. Accepting opens the store page, records for good
// that the player has rated and sends "Rate"; declining records when, and the prompt stays away
// for ShowRateIntervalTimeInDays whole days. A prompt still waiting for its second when the win
// page goes is dropped: it would come up over whatever follows.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ISaver.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageRate : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* ClickButtonSfxKey = "ClickButton";
    static constexpr int ShowRateIntervalTimeInDays = 5;
    static constexpr float DelayShowTime = 1;
    static constexpr const char* StoreLinkPrefix = "market://details?id=";

    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> cancelButton;
    std::string googlePlayBundleID;
    engine::Ref<engine::RectTransform> panel;
    engine::Vector3 startScale = engine::Vector3::one();
    engine::Vector3 endScale = engine::Vector3::one();
    float showPanelScaleDuration = 0;
    engine::Ease showPanelEase = engine::Ease::Linear;
    // The last refusal, read at initialisation; with none, far enough back to allow the prompt.
    engine::DateTime lastRejectTime;
    engine::Fresh<engine::Tween> showPanelTween;
    std::shared_ptr<ISaver> saver;

    // At least ShowRateIntervalTimeInDays whole days (of 24 hours) since the last refusal.
    bool IsEnoughIntervalDays() const;
    // Shown but still in its wait before appearing.
    bool isWaiting() const { return waiting_; }
    // The win page has gone: a prompt still waiting is hidden before it appears.
    void DropIfWaiting();

    KW_REFLECT(UIPageRate, UIPageFadeCanvasGroup, acceptButton, cancelButton, googlePlayBundleID,
               panel, startScale, endScale, showPanelScaleDuration, showPanelEase)
    KW_INJECT(UIPageFadeCanvasGroup, saver)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnBeforeShow() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    void ClickAcceptButtonHandler();
    void ClickCancelButtonHandler();
    engine::Task<> ScalePanelIn();

    engine::Fresh<bool> waiting_;
};
