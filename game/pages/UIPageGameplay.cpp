/*
 * Drives the level screen: a countdown clock, timed texts, a wrong-answer icon and a fade overlay.
 * OnInit wires buttons and messages, OnShow refreshes the page and subscribes to language and
 * currency changes, and OnHide removes those subscriptions. Update moves the clock only while both
 * countable and isPlaying are set. LevelEndHandler sets levelEnded_ and StartPlaying clears it; in
 * between, ContinuePlaying and Revive do nothing. The booster code raises the same playingTime
 * that Update counts towards.
 */
#include "game/pages/UIPageGameplay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Format.h"
#include "engine/data/TextCase.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/ImageFade.h"
#include "game/ui/UIManager.h"

// Leaves playingTime alone, so the seconds added by boosters or revives stay in the limit until
// SetPlayingTime replaces it.
void UIPageGameplay::StartPlaying() {
    elapsedTime = 0;
    isPlaying = true;
    levelEnded_ = false;
}

void UIPageGameplay::ContinuePlaying() {
    // A won or lost level's clock must not run on under the end page.
    if (levelEnded_) return;
    isPlaying = true;
}

void UIPageGameplay::Revive() {
    if (levelEnded_) return;
    isPlaying = true;
    // Raises the limit and keeps elapsedTime: a clock that ran out at 90 of 90 goes on at 90 of
    // 150, with 60 seconds left. The time scale that Update set to 0 is not restored here, and the
    // clock stands until it is.
    playingTime += ReviveTime;
}

void UIPageGameplay::Update() {
    if (!countable || !isPlaying) return;
    // Drawn before this frame's time is added, so a new level's first frame shows a full image.
    // With 30 of 120 seconds used the fill is 0.75.
    if (clockFillImage.alive()) clockFillImage->SetFillAmount(1 - elapsedTime / playingTime);
    elapsedTime += engine::Time::deltaTime();
    // Half-way goes to the even second; below 0 it reads on into negative seconds.
    const double remaining = static_cast<double>(playingTime - elapsedTime);
    // With a limit of 60, 57.5 seconds counted leave 2.5 and the text reads 2; 56.5 counted leave
    // 3.5 and it reads 4.
    if (secondsText.alive())
        secondsText->SetText(std::to_string(static_cast<long long>(std::nearbyint(remaining))));
    if (elapsedTime < playingTime) return;
    Messenger::Broadcast(Message::TimeUp);
    // Without this the next frame would pass the limit check again and send the message once more.
    isPlaying = false;
    engine::Time::SetTimeScale(0);
    UIManager::Instance->GetPage<UIPageTimeUp>()->Show().Forget();
}

// OnHide removes none of these listeners and OnShow adds none of them, so showing the page again
// does not make a message run its handler twice.
engine::Task<> UIPageGameplay::OnInit() {
    co_await UIPage::OnInit();
    WireButtons();
    // Owned by the page: the bus drops them when the page is destroyed.
    Messenger::AddListener(
        Message::LevelLose, [this] { LevelEndHandler(); }, this);
    Messenger::AddListener(
        Message::LevelWin, [this] { LevelEndHandler(); }, this);
    Messenger::AddListener(
        Message::ShowWrongIcon, [this] { ScaleUpWrongIcon(); }, this);
    Messenger::AddListener(
        Message::SetNumberProgression, [this](int n) { SetNumberProgressionHandler(n); }, this);
    Messenger::AddListener(
        Message::IncreaseProgression, [this] { IncreaseProgressionHandler(); }, this);
    Messenger::AddListener(
        Message::StopCoolDown, [this] { StopPlaying(); }, this);
    Messenger::AddListener(
        Message::SetQuoteTextThenShow, [this](std::string text) { SetAndShowQuoteText(text); },
        this);
}

engine::Task<> UIPageGameplay::OnShow() {
    if (auto ads = ManagerAds::ins()) ads->ShowBanner();
    // A quote routine can outlive a hide, so a quote left up from before is taken down here.
    SetActive(levelQuoteObj, false, "levelQuoteObj");
    LocalizeTitleAndStartText();
    SetActive(clock, true, "clock");
    countable = true;
    // The id is kept for OnHide to remove. A language change made while the page is hidden is
    // picked up by the direct call above on the next show.
    languageSubscription_ = ServiceLocator::Get<ILocalizationService>()->OnLanguageChanged().Add(
        [this] { LocalizeTitleAndStartText(); }, this);
    SubscribeCurrencies();
    ServiceLocator::Get<IAudioService>()->Play(backgroundMusic, AudioType::Music, true);
    ResetWrongIconScale();
    UpdateCounters();
    co_await UIPage::OnShow();
    // Started without waiting, so the start text's time runs alongside the fade below.
    ShowStartText();
    co_await FadeOut();
}

// The subscriptions go first, so no language or currency change rewrites the page during the fade.
// The overlay is awaited until it is opaque, and only then does the base page hide.
engine::Task<> UIPageGameplay::OnHide() {
    ServiceLocator::Get<ILocalizationService>()->OnLanguageChanged().Remove(languageSubscription_);
    UnsubscribeCurrencies();
    // Stopped now, not after the fade: a hide while game time runs must not time the level out
    // while the next one loads.
    isPlaying = false;
    co_await FadeIn();
    co_await UIPage::OnHide();
    ResetWrongIconScale();
    ServiceLocator::Get<IAudioService>()->Stop(backgroundMusic);
}

void UIPageGameplay::OnShowHideUIToggleChangedHandler(bool isOn) {
    if (isOn)
        Show().Forget();
    else
        Hide().Forget();
}

std::vector<std::string> UIPageGameplay::GetAllAudioIds() const {
    return audioContainer ? audioContainer->GetAllIds() : std::vector<std::string>{};
}

// Serves a win and a loss alike. Stopping alone would not be enough, since ContinuePlaying could
// start the clock again; the flag blocks that until StartPlaying.
void UIPageGameplay::LevelEndHandler() {
    StopPlaying();
    levelEnded_ = true;
}

void UIPageGameplay::LocalizeTitleAndStartText() {
    auto localization = ServiceLocator::Get<ILocalizationService>();
    // The level id is itself the title's key, and the start text's key is built from it: an id of
    // L7 looks up "L7" and "StartText.L7".
    SetTitle(localization->Localize(currentLevelId));
    SetStartText(
        localization->Localize(engine::Format(StartTextLocalizationFormat, currentLevelId)));
}

void UIPageGameplay::SetTitle(const std::string& title) {
    // Lowercased first, so the result does not depend on the translation's own capitals: "BIG DAY"
    // and "big day" give the same title.
    if (CheckReference(*this, titleText.alive(), "titleText"))
        titleText->SetText(engine::ToTitleCase(engine::ToLower(title)));
}

void UIPageGameplay::SetStartText(const std::string& text) {
    if (CheckReference(*this, startText.alive(), "startText")) startText->SetText(text);
}

void UIPageGameplay::SetQuoteText(const std::string& text) {
    if (CheckReference(*this, levelQuoteText.alive(), "levelQuoteText"))
        levelQuoteText->SetText(text);
}

void UIPageGameplay::ShowStartText() {
    // An earlier run must be stopped, or its timer would hide the new text early: restarted after
    // 3 seconds, the text would vanish 2 seconds later instead of 5.
    showStartTextCoroutine.Stop();
    showStartTextCoroutine =
        engine::RoutineScheduler::Current().StartGlobal(ShowStartTextRoutine(), this);
}

engine::Routine UIPageGameplay::ShowStartTextRoutine() {
    SetActive(startTextObj, true, "startTextObj");
    co_yield engine::Resume::After(TextShowTime);
    SetActive(startTextObj, false, "startTextObj");
}

void UIPageGameplay::ScaleUpWrongIcon() {
    ServiceLocator::Get<IAudioService>()->Play(showWrongIconSound, AudioType::Sfx);
    // Ends a scale-up still in progress, so that two tweens never drive the icon's scale at once.
    scaleUpTween.Kill();
    if (!CheckReference(*this, wrongIcon.alive(), "wrongIcon")) return;
    scaleUpTween = engine::Tweens::Scale(*wrongIcon, scaleUpValue, scaleUpDuration)
                       .SetEase(scaleUpEase)
                       .SetOwner(this);
}

// A scale of zero hides the icon without deactivating it. Called on both show and hide, so a mark
// from one level does not appear in the next.
void UIPageGameplay::ResetWrongIconScale() {
    if (CheckReference(*this, wrongIcon.alive(), "wrongIcon"))
        wrongIcon->SetLocalScale(engine::Vector3::zero());
}

void UIPageGameplay::SetNumberProgressionHandler(int number) {
    if (CheckReference(*this, progressBar.alive(), "progressBar")) progressBar->SetMaxItems(number);
}

void UIPageGameplay::IncreaseProgressionHandler() {
    if (CheckReference(*this, progressBar.alive(), "progressBar")) progressBar->IncreaseItem();
}

void UIPageGameplay::SetAndShowQuoteText(const std::string& text) {
    SetQuoteText(text);
    if (showQuoteTextCoroutine.IsRunning()) {
        // A routine stopped during its wait never reaches its closing line, so the quote object is
        // switched off by hand before the new run switches it on.
        showQuoteTextCoroutine.Stop();
        SetActive(levelQuoteObj, false, "levelQuoteObj");
    }
    // Not bound to the page's object: a quote sent while the page is hidden still runs its time.
    showQuoteTextCoroutine = engine::RoutineScheduler::Current().StartGlobal(ShowQuoteText(), this);
}

engine::Routine UIPageGameplay::ShowQuoteText() {
    // The quote takes the start text's place. The start text's own routine is not stopped; it
    // later switches off an object that is already off.
    SetActive(startTextObj, false, "startTextObj");
    SetActive(levelQuoteObj, true, "levelQuoteObj");
    co_yield engine::Resume::After(TextShowTime);
    SetActive(levelQuoteObj, false, "levelQuoteObj");
}

// The name refers to the overlay, not the page: alpha 1 to 0 uncovers the level, and FadeIn's 0 to
// 1 covers it. Both use the same fadeBgTween.
engine::Task<> UIPageGameplay::FadeOut() {
    // The overlay fades while game time may stand still (a level starting under a popup).
    return FadeImageAlpha(*this, fadeBg, "fadeBg", fadeBgTween, 1, 0, fadeOutDuration, fadeOutEase,
                          true);
}

engine::Task<> UIPageGameplay::FadeIn() {
    return FadeImageAlpha(*this, fadeBg, "fadeBg", fadeBgTween, 0, 1, fadeInDuration, fadeInEase,
                          true);
}

void UIPageGameplay::SetActive(const engine::Ref<engine::GameObject>& target, bool active,
                               const char* field) {
    // A target that is not alive is skipped, so one unset reference costs only its own part of the
    // page.
    if (CheckReference(*this, target.alive(), field)) target->SetActive(active);
}
