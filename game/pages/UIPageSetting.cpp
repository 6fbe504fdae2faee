/*
 * Wraps the base page's showing and hiding in a canvas-group fade of its own: the base show comes
 * first and then the fade from 0 to 1, and on the way out the fade to 0 comes before the base
 * hide. The switches and the language button pass to the helpers the pause page uses, with this
 * page's click sound.
 */
#include "game/pages/UIPageSetting.h"

#include "game/core/EditorReference.h"
#include "game/pages/PageActions.h"
#include "game/pages/SoundAndLanguageControls.h"
#include "game/ui/PageEffects.h"

engine::Task<> UIPageSetting::OnInit() {
    co_await UIPage::OnInit();
    PageActions::OnClick(*this, closeButton, "closeButton", [this] { ClickCloseHandler(); });
    SoundAndLanguageControls::Wire(*this, sfxToggle, musicToggle, languageButton, versionText,
                                   {[this](bool on) { OnSfxValueChangedHandler(on); },
                                    [this](bool on) { OnMusicValueChangedHandler(on); },
                                    [this] { OnLanguageClickedHandler(); }});
}

engine::Task<> UIPageSetting::OnShow() {
    // The pause page can have changed these settings since the last showing, so the switches are
    // read before the fade-in.
    SoundAndLanguageControls::ReadSwitches(sfxToggle.get_or_null(), musicToggle.get_or_null());
    co_await UIPage::OnShow();
    // Shown on the home screen, where game time runs: the fade counts it.
    co_await FadeGroupAlpha(*this, canvasGroup, fadeBgTween, 0, 1, fadeInDuration, fadeInEase,
                            false);
    PageActions::BannerToMrec();
}

engine::Task<> UIPageSetting::OnHide() {
    co_await FadeGroupAlpha(*this, canvasGroup, fadeBgTween, 1, 0, fadeOutDuration, fadeOutEase,
                            false);
    co_await UIPage::OnHide();
    // Done here and not in the close handler, so the banner returns whichever caller hides the
    // page.
    PageActions::MrecToBanner();
}

void UIPageSetting::ClickCloseHandler() {
    PageActions::PlayClick(CLICK_BUTTON_SFX_KEY);
    // Not awaited, since nothing in this handler depends on the end of the hide.
    Hide().Forget();
}

void UIPageSetting::OnSfxValueChangedHandler(bool isOn) {
    SoundAndLanguageControls::OnSfxValueChanged(isOn, CLICK_BUTTON_SFX_KEY);
}

void UIPageSetting::OnMusicValueChangedHandler(bool isOn) {
    SoundAndLanguageControls::OnMusicValueChanged(isOn, CLICK_BUTTON_SFX_KEY);
}

void UIPageSetting::OnLanguageClickedHandler() {
    SoundAndLanguageControls::OnLanguageClicked(CLICK_BUTTON_SFX_KEY, languageList);
}
