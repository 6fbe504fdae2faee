#pragma once
// The page that closes a lost level: its icon and the reason, coloured, with a lose sound; replay
// starts the level again, skip offers the skip page over this one, home goes home through the
// loading page. A reason sent while the page is hidden is kept for its next showing; a showing
// without one gives the default reason. It asks for an interstitial before every showing and puts
// up the medium rectangle once its elements are in. It animates in real time, so it plays in full
// even while game time stands still.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AudioContainer.h"
#include "game/ui/IconHomeContainer.h"
#include "game/ui/TweenScale.h"
#include "game/ui/UIPage.h"

class UIPageLose : public UIPage {
public:
    static constexpr const char* LosingReasonKeyLocalization = "LosingReason";
    static constexpr const char* DefaultLosingReason = "Lose.Default";
    static constexpr const char* LosingReasonFormat = "<color=#C93030>{0}:</color> {1}";

    // Editor-set.
    engine::Ref<engine::Text> losingReason;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Scaled in one after another at each showing; at scale zero whenever the page is hidden.
    std::vector<engine::Ref<engine::Transform>> appearanceList;
    // Looping effects started once the scale-in is over.
    std::vector<engine::Ref<TweenScale>> scaleElements;
    engine::Vector3 scaleValue = engine::Vector3::one();
    float scaleDuration = 0;
    float delayScale = 0;
    engine::Ease scaleEase = engine::Ease::Linear;
    float fadeOutDuration = 0;
    engine::Ease fadeOutEase = engine::Ease::Linear;
    float fadeInDuration = 0;
    engine::Ease fadeInEase = engine::Ease::Linear;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only
    std::string clickButtonSound;
    std::string loseSoundName;
    std::shared_ptr<IconHomeContainer> icons;
    engine::Ref<engine::Image> icon;

    engine::Fresh<engine::Tween> fadeBgTween;
    engine::Fresh<engine::Tween> scaleElementsTween;
    // A reason was set since the page last hid.
    engine::Fresh<bool> isSetLosingReason;

    void SetIcon(const std::string& id);
    // The "SetLosingReason" handler: the localized label, a colon, then the reason.
    void SetLosingReason(const std::string& reason);
    std::vector<std::string> GetAllAudioIds() const;

    KW_REFLECT(UIPageLose, UIPage, losingReason, replayButton, homeButton, skipButton, canvasGroup,
               appearanceList, scaleElements, scaleValue, scaleDuration, delayScale, scaleEase,
               fadeOutDuration, fadeOutEase, fadeInDuration, fadeInEase, audioContainer,
               clickButtonSound, loseSoundName, icons, icon, SetIcon)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnBeforeShow() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    engine::Task<> OnClickReplayHandler();
    void OnClickSkipHandler();
    engine::Task<> OnClickHomeHandler();
};
