#pragma once
// The settings popup of the home screen: the sound-effect and music switches, the language
// button and the version, as the pause page has them, and a close button. It fades in game time
// with a fade of its own, leaves the time scale alone, and swaps the bottom banner for the medium
// rectangle while it is up.

#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIPage.h"

class UIPageSetting : public UIPage {
public:
    static constexpr const char* CLICK_BUTTON_SFX_KEY = "ClickButton";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Toggle> sfxToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeOutDuration = 0;
    engine::Ease fadeOutEase = engine::Ease::Linear;
    float fadeInDuration = 0;
    engine::Ease fadeInEase = engine::Ease::Linear;
    engine::Fresh<engine::Tween> fadeBgTween;
    // The languages the button steps through, taken at its first press.
    engine::Fresh<std::vector<std::string>> languageList;

    void OnSfxValueChangedHandler(bool isOn);
    void OnMusicValueChangedHandler(bool isOn);
    void OnLanguageClickedHandler();

    KW_REFLECT(UIPageSetting, UIPage, closeButton, sfxToggle, musicToggle, languageButton,
               versionText, canvasGroup, fadeOutDuration, fadeOutEase, fadeInDuration, fadeInEase)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    void ClickCloseHandler();
};
