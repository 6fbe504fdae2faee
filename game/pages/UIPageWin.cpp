/*
 * Runs a showing as a chain of awaited steps: background fade, particles, elements scaled in one
 * by one, looping effects, then the banner swap. OnHide reverses this and puts the elements back
 * to their hidden state, which the next showing relies on. The setters fill in the content and do
 * not depend on the page being visible.
 */
#include "game/pages/UIPageWin.h"

#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/BackHome.h"
#include "game/pages/UIPageRate.h"
#include "game/services/IAudioService.h"
#include "game/ui/PageEffects.h"
#include "game/ui/UIManager.h"

void UIPageWin::SetIcon(const std::string& id) {
    ShowLevelIcon(*this, icons, icon, id);
}

void UIPageWin::SetWinText(const std::string& text) {
    if (CheckReference(*this, winText.alive(), "winText")) winText->SetText(text);
}

void UIPageWin::SetNumberActiveStars(int number) {
    // With three pictures and a number of 2, pictures 0 and 1 are on and 2 is off. Stars left from
    // an earlier win are switched off by the same pass.
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].get_or_null()) star->SetActive(static_cast<int>(i) < number);
}

std::vector<std::string> UIPageWin::GetAllAudioIds() const {
    return audioContainer ? audioContainer->GetAllIds() : std::vector<std::string>{};
}

engine::Task<> UIPageWin::OnInit() {
    co_await UIPage::OnInit();
    if (CheckReference(*this, backButton.alive(), "backButton"))
        backButton->onClick.AddListener([this] { OnClickBackHandler().Forget(); }, this);
    if (CheckReference(*this, nextButton.alive(), "nextButton"))
        nextButton->onClick.AddListener([this] { OnClickNextHandler(); }, this);
    Messenger::AddListener(
        Message::SetWinText, [this](std::string text) { SetWinText(text); }, this);
    // Gives the first showing the same hidden elements that OnHide leaves for later ones.
    HideElements(appearanceList);
}

engine::Task<> UIPageWin::OnBeforeShow() {
    co_await UIPage::OnBeforeShow();
    if (auto ads = ManagerAds::ins()) ads->ShowInterstitial();
}

engine::Task<> UIPageWin::OnShow() {
    // Needed at each showing because OnHide switches the group off.
    SetGroupInteractable(*this, canvasGroup, true);
    ServiceLocator::Get<IAudioService>()->Play(winSound, AudioType::Sfx);
    co_await UIPage::OnShow();
    // Awaited, so the particles start over a finished background.
    co_await FadeGroupAlpha(*this, canvasGroup, fadeBgTween, 0, 1, fadeInDuration, fadeInEase,
                            false);
    for (auto& particle : particles)
        if (auto* p = particle.get_or_null()) p->Play();
    co_await ScaleInOneByOne(*this, appearanceList, scaleValue, scaleDuration, scaleEase,
                             delayScale, scaleElementsTween, false);
    for (auto& effect : scaleElements)
        if (auto* e = effect.get_or_null()) e->StartScale();
    if (auto ads = ManagerAds::ins()) {
        ads->HideBanner();
        ads->ShowBannerMrec();
    }
}

engine::Task<> UIPageWin::OnHide() {
    // The rate prompt asked for with this page must not come up over whatever follows it.
    if (auto* rate = UIManager::Instance ? UIManager::Instance->FindPage<UIPageRate>() : nullptr)
        rate->DropIfWaiting();
    // The hide can begin while elements are still scaling in; a tween left running could enlarge
    // them again after HideElements.
    scaleElementsTween.Kill();
    // Switched off before the fade, so a second tap during it cannot ask for the next level again.
    SetGroupInteractable(*this, canvasGroup, false);
    co_await FadeGroupAlpha(*this, canvasGroup, fadeBgTween, 1, 0, fadeOutDuration, fadeOutEase,
                            false);
    co_await UIPage::OnHide();
    ServiceLocator::Get<IAudioService>()->Stop(winSound);
    // Done once the page is gone, so the elements fade out with it instead of vanishing at once.
    HideElements(appearanceList);
    if (auto ads = ManagerAds::ins()) {
        ads->HideBannerMrec();
        ads->ShowBanner();
    }
}

void UIPageWin::OnClickNextHandler() {
    ServiceLocator::Get<IAudioService>()->Play(clickButtonSound, AudioType::Sfx);
    // The game flow hides this page before it starts the next level.
    Messenger::Broadcast(Message::PlayNextLevel);
}

engine::Task<> UIPageWin::OnClickBackHandler() {
    ServiceLocator::Get<IAudioService>()->Play(clickButtonSound, AudioType::Sfx);
    co_await GoHomeThroughLoading(*this);
}
