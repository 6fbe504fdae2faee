#pragma once
// The page that closes a won level: its icon, its win text, this win's stars and a short
// appearance, with a win sound; next starts the level the win made current, back goes home
// through the loading page. It asks for an interstitial before every showing and swaps the bottom
// banner for the medium rectangle while shown. Its fades and scale tweens run in game time.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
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

class UIPageWin : public UIPage {
public:
    // Editor-set.
    engine::Ref<engine::Text> winText;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> nextButton;
    // Played once at each showing.
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    // The star pictures in order.
    std::vector<engine::Ref<engine::GameObject>> stars;
    // Scaled up one after another at each showing; at scale zero whenever the page is hidden.
    std::vector<engine::Ref<engine::Transform>> appearanceList;
    // Looping effects started once the appearance is over.
    std::vector<engine::Ref<TweenScale>> scaleElements;
    engine::Vector3 scaleValue = engine::Vector3::one();
    float scaleDuration = 0;
    float delayScale = 0;
    engine::Ease scaleEase = engine::Ease::Linear;
    float fadeOutDuration = 0;
    engine::Ease fadeOutEase = engine::Ease::Linear;
    float fadeInDuration = 0;
    engine::Ease fadeInEase = engine::Ease::Linear;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only
    std::string clickButtonSound;
    std::string winSound;
    std::shared_ptr<IconHomeContainer> icons;
    engine::Ref<engine::Image> icon;

    engine::Fresh<engine::Tween> scaleElementsTween;
    engine::Fresh<engine::Tween> fadeBgTween;

    // The icon named like the level id, else the default one.
    void SetIcon(const std::string& id);
    // An already localized text; the "SetWinText" message sets it too, shown or not.
    void SetWinText(const std::string& text);
    // Star i is shown when i < number.
    void SetNumberActiveStars(int number);
    std::vector<std::string> GetAllAudioIds() const;

    KW_REFLECT(UIPageWin, UIPage, winText, backButton, nextButton, particles, stars, appearanceList,
               scaleElements, scaleValue, scaleDuration, delayScale, scaleEase, fadeOutDuration,
               fadeOutEase, fadeInDuration, fadeInEase, canvasGroup, audioContainer,
               clickButtonSound, winSound, icons, icon, SetIcon, SetWinText, SetNumberActiveStars)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnBeforeShow() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    void OnClickNextHandler();
    engine::Task<> OnClickBackHandler();
};
