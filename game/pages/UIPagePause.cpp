/*
 * Freezes game time while the popup is up and offers three ways out, each a coroutine that brings
 * the banner back, plays the click and awaits the hide before it goes on. OnHide sets the time
 * scale back to 1, so the messages and page changes that follow run in moving time. Whether the
 * paused sound effects survive rests on resumeAfterHide_, which the close handler raises and
 * OnHide reads and clears. The switches, the language button and the version are left to the
 * helpers the settings page also uses.
 */
#include "game/pages/UIPagePause.h"

#include "engine/core/Time.h"
#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/PageActions.h"
#include "game/pages/SoundAndLanguageControls.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/services/IAudioService.h"
#include "game/ui/UIManager.h"

namespace {
template <class T>
T* Page() {
    return UIManager::Instance->GetPage<T>();
}
}  // namespace

engine::Task<> UIPagePause::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, closeButton, "closeButton",
                         [this] { ClickCloseHandler().Forget(); });
    SoundAndLanguageControls::Wire(*this, sfxToggle, musicToggle, languageButton, versionText,
                                   {[this](bool on) { OnSfxValueChangedHandler(on); },
                                    [this](bool on) { OnMusicValueChangedHandler(on); },
                                    [this] { OnLanguageClickedHandler(); }});
    PageActions::OnClick(*this, replayButton, "replayButton",
                         [this] { OnReplayClickedHandler().Forget(); });
    PageActions::OnClick(*this, homeButton, "homeButton",
                         [this] { OnHomeClickedHandler().Forget(); });
}

engine::Task<> UIPagePause::OnShow() {
    // Stopped before the fade-in, so the level does not move on behind a page that is still
    // appearing.
    engine::Time::SetTimeScale(0);
    // The settings page changes the same switches, so they are read again at each showing, before
    // the fade brings them into view.
    SoundAndLanguageControls::ReadSwitches(sfxToggle.get_or_null(), musicToggle.get_or_null());
    co_await UIPageFadeCanvasGroup::OnShow();
    PageActions::BannerToMrec();
}

engine::Task<> UIPagePause::OnHide() {
    co_await UIPageFadeCanvasGroup::OnHide();
    engine::Time::SetTimeScale(1);
    // Only the close button goes back to the paused level: any other way out leaves it, and the
    // players its sounds hold would stay taken (and a looping one wake at the next resume).
    if (!resumeAfterHide_) ServiceLocator::Get<IAudioService>()->StopPaused(AudioType::Sfx);
    // Cleared for the next hide: left true, a later replay or home would keep the paused sounds
    // instead of stopping them.
    resumeAfterHide_ = false;
}

void UIPagePause::BannerBack() {
    // With no ads manager there is no banner to swap, and the way out goes on without it.
    if (auto ads = ManagerAds::ins()) {
        ads->ShowBanner();
        ads->HideBannerMrec();
    }
}

engine::Task<> UIPagePause::ClickCloseHandler() {
    BannerBack();
    PageActions::PlayClick(clickButtonSfxName);
    // Must come before Hide, because OnHide reads it: set any later, the sounds would be stopped
    // and the Resume below would have none left to wake.
    resumeAfterHide_ = true;
    co_await Hide();
    ServiceLocator::Get<IAudioService>()->Resume(AudioType::Sfx);
}

engine::Task<> UIPagePause::OnReplayClickedHandler() {
    BannerBack();
    PageActions::ShowInterstitial();
    PageActions::PlayClick(clickButtonSfxName);
    co_await Hide();
    // Sent after the hide, so the level restarts with the page gone and the time scale back at 1.
    Messenger::Broadcast(Message::StopCurrentVoiceSound);
    Messenger::Broadcast(Message::Replay);
}

engine::Task<> UIPagePause::OnHomeClickedHandler() {
    BannerBack();
    PageActions::ShowInterstitial();
    PageActions::PlayClick(clickButtonSfxName);
    co_await Hide();
    // The gameplay page goes before the level is cleaned, and the loading page is shown and hidden
    // in full before home appears; each step is awaited so that no two of these changes overlap.
    co_await Page<UIPageGameplay>()->Hide();
    Messenger::Broadcast(Message::CleanLevel);
    Messenger::Broadcast(Message::StopCurrentVoiceSound);
    co_await Page<UIPageLevelLoading>()->Show();
    co_await Page<UIPageLevelLoading>()->Hide();
    co_await Page<UIPageHome>()->Show();
}

void UIPagePause::OnSfxValueChangedHandler(bool isOn) {
    SoundAndLanguageControls::OnSfxValueChanged(isOn, clickButtonSfxName);
}

void UIPagePause::OnMusicValueChangedHandler(bool isOn) {
    SoundAndLanguageControls::OnMusicValueChanged(isOn, clickButtonSfxName);
}

void UIPagePause::OnLanguageClickedHandler() {
    SoundAndLanguageControls::OnLanguageClicked(clickButtonSfxName, languageList);
}

std::vector<std::string> UIPagePause::GetAudiosNames() const {
    return audioContainer ? audioContainer->GetAllIds() : std::vector<std::string>{};
}
