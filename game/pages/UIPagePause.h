#pragma once
// The popup that pauses the running level: game time stands still while it is up, and the medium
// rectangle takes the bottom banner's place. It switches sound effects and music, steps through
// the languages, shows the version, and goes back to the level, replays it or leaves it. The
// head-up display pauses the sound effects before it shows the page; only its close button
// resumes them, and every other way out (replay, home, the level road's hide at a level's end)
// stops them, so no player stays held by a sound of a level gone.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/AudioContainer.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPagePause : public UIPageFadeCanvasGroup {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Toggle> sfxToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> replayButton;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only
    std::string clickButtonSfxName;
    engine::Ref<engine::Text> versionText;
    // The languages the button steps through, taken at its first press.
    engine::Fresh<std::vector<std::string>> languageList;

    void OnSfxValueChangedHandler(bool isOn);
    void OnMusicValueChangedHandler(bool isOn);
    void OnLanguageClickedHandler();
    std::vector<std::string> GetAudiosNames() const;

    KW_REFLECT(UIPagePause, UIPageFadeCanvasGroup, closeButton, sfxToggle, musicToggle,
               languageButton, homeButton, replayButton, audioContainer, clickButtonSfxName,
               versionText)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    engine::Task<> ClickCloseHandler();
    engine::Task<> OnReplayClickedHandler();
    engine::Task<> OnHomeClickedHandler();
    // Bottom banner back, before a way out hides the page.
    void BannerBack();

    // Set by the close button for the hide it starts: the paused sounds play on after it.
    engine::Fresh<bool> resumeAfterHide_;
};
