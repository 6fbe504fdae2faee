/*
 * Shows the lost level's icon and the reason for losing, and offers replay, skip and home. A
 * reason arrives by message before the show and is held by `isSetLosingReason`; OnShow falls back
 * to a default when none came, and OnHide clears the flag for the next loss. Showing and hiding
 * are awaited chains of fades and scaling, with the banner swap after the entrance.
 */
#include "game/pages/UIPageLose.h"

#include "engine/data/Format.h"
#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/BackHome.h"
#include "game/pages/UIPageSkip.h"
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/PageEffects.h"
#include "game/ui/UIManager.h"

void UIPageLose::SetIcon(const std::string& id) {
    ShowLevelIcon(*this, icons, icon, id);
}

void UIPageLose::SetLosingReason(const std::string& reason) {
    auto localization = ServiceLocator::Get<ILocalizationService>();
    const std::string label = localization->Localize(LosingReasonKeyLocalization);
    // Set even when the text is missing, and it stops OnShow from replacing this reason with the
    // default. Only the label is localized here; `reason` is inserted as given, so callers pass it
    // already localized.
    isSetLosingReason = true;
    if (CheckReference(*this, losingReason.alive(), "losingReason"))
        losingReason->SetText(engine::Format(LosingReasonFormat, label, reason));
}

std::vector<std::string> UIPageLose::GetAllAudioIds() const {
    return audioContainer ? audioContainer->GetAllIds() : std::vector<std::string>{};
}

engine::Task<> UIPageLose::OnInit() {
    co_await UIPage::OnInit();
    if (CheckReference(*this, replayButton.alive(), "replayButton"))
        replayButton->onClick.AddListener([this] { OnClickReplayHandler().Forget(); }, this);
    if (CheckReference(*this, skipButton.alive(), "skipButton"))
        skipButton->onClick.AddListener([this] { OnClickSkipHandler(); }, this);
    if (CheckReference(*this, homeButton.alive(), "homeButton"))
        homeButton->onClick.AddListener([this] { OnClickHomeHandler().Forget(); }, this);
    Messenger::AddListener(
        Message::SetLosingReason, [this](std::string reason) { SetLosingReason(reason); }, this);
    // The elements start hidden so that ScaleInOneByOne can bring them in on the first show;
    // OnHide does the same for the next one.
    HideElements(appearanceList);
}

engine::Task<> UIPageLose::OnBeforeShow() {
    co_await UIPage::OnBeforeShow();
    if (auto ads = ManagerAds::ins()) ads->ShowInterstitial();
}

engine::Task<> UIPageLose::OnShow() {
    SetGroupInteractable(*this, canvasGroup, true);
    ServiceLocator::Get<IAudioService>()->Play(loseSoundName, AudioType::Sfx);
    if (!isSetLosingReason)
        SetLosingReason(ServiceLocator::Get<ILocalizationService>()->Localize(DefaultLosingReason));
    co_await UIPage::OnShow();
    co_await FadeGroupAlpha(*this, canvasGroup, fadeBgTween, 0, 1, fadeInDuration, fadeInEase,
                            true);
    co_await ScaleInOneByOne(*this, appearanceList, scaleValue, scaleDuration, scaleEase,
                             delayScale, scaleElementsTween, true);
    // These effects wait until the one-by-one entrance has finished.
    for (auto& effect : scaleElements)
        if (auto* e = effect.get_or_null()) e->StartScale();
    if (auto ads = ManagerAds::ins()) {
        ads->HideBanner();
        ads->ShowBannerMrec();
    }
}

engine::Task<> UIPageLose::OnHide() {
    // Comes first so that the buttons take no more presses during the fade-out.
    SetGroupInteractable(*this, canvasGroup, false);
    scaleElementsTween.Kill();
    co_await FadeGroupAlpha(*this, canvasGroup, fadeBgTween, 1, 0, fadeOutDuration, fadeOutEase,
                            true);
    co_await UIPage::OnHide();
    // Done after the base hide, so the elements fade with the page and do not drop out of it
    // early.
    HideElements(appearanceList);
    if (auto ads = ManagerAds::ins()) ads->HideBannerMrec();
    isSetLosingReason = false;
}

engine::Task<> UIPageLose::OnClickReplayHandler() {
    ServiceLocator::Get<IAudioService>()->Play(clickButtonSound, AudioType::Sfx);
    // Goes out before the hide begins, so the replay does not wait for the fade-out.
    Messenger::Broadcast(Message::Replay);
    co_await Hide();
}

void UIPageLose::OnClickSkipHandler() {
    ServiceLocator::Get<IAudioService>()->Play(clickButtonSound, AudioType::Sfx);
    // The skip page goes over this one, which stays shown beneath it.
    UIManager::Instance->GetPage<UIPageSkip>()->Show().Forget();
}

engine::Task<> UIPageLose::OnClickHomeHandler() {
    ServiceLocator::Get<IAudioService>()->Play(clickButtonSound, AudioType::Sfx);
    co_await GoHomeThroughLoading(*this);
}
