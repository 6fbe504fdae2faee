#include "game/pages/UIPageGameplay.h"

#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/services/IAudioService.h"
#include "game/ui/UIManager.h"

void UIPageGameplay::StartPlaying() {
    elapsedTime = 0;
    isPlaying = true;
}

void UIPageGameplay::Revive() {
    isPlaying = true;
    playingTime += ReviveTime;
}

void UIPageGameplay::Update() {
    if (!isPlaying) return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime < playingTime) return;
    Messenger::Broadcast(Message::TimeUp);
    isPlaying = false;
    engine::Time::SetTimeScale(0);
    UIManager::Instance->GetPage<UIPageTimeUp>()->Show().Forget();
}

engine::Task<> UIPageGameplay::OnInit() {
    co_await UIPage::OnInit();
    // Owned by the page: the bus drops them when the page is destroyed.
    Messenger::AddListener(
        Message::LevelLose, [this] { StopPlaying(); }, this);
    Messenger::AddListener(
        Message::LevelWin, [this] { StopPlaying(); }, this);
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

void UIPageGameplay::ScaleUpWrongIcon() {
    ServiceLocator::Get<IAudioService>()->Play(showWrongIconSound, AudioType::Sfx);
    scaleUpTween.Kill();
    if (!CheckReference(*this, wrongIcon.alive(), "wrongIcon")) return;
    scaleUpTween = engine::Tweens::Scale(*wrongIcon, scaleUpValue, scaleUpDuration)
                       .SetEase(scaleUpEase)
                       .SetOwner(this);
}

void UIPageGameplay::SetNumberProgressionHandler(int number) {
    if (CheckReference(*this, progressBar.alive(), "progressBar")) progressBar->SetMaxValue(number);
}

void UIPageGameplay::IncreaseProgressionHandler() {
    if (CheckReference(*this, progressBar.alive(), "progressBar")) progressBar->IncreaseValue(1);
}

void UIPageGameplay::SetAndShowQuoteText(const std::string& text) {
    if (CheckReference(*this, levelQuoteText.alive(), "levelQuoteText"))
        levelQuoteText->SetText(text);
    if (showQuoteTextCoroutine.IsRunning()) {
        showQuoteTextCoroutine.Stop();
        SetActive(levelQuoteObj, false, "levelQuoteObj");
    }
    // Not bound to the page's object: a quote sent while the page is hidden still runs its time.
    showQuoteTextCoroutine = engine::RoutineScheduler::Current().StartGlobal(ShowQuoteText(), this);
}

engine::Routine UIPageGameplay::ShowQuoteText() {
    SetActive(startTextObj, false, "startTextObj");
    SetActive(levelQuoteObj, true, "levelQuoteObj");
    co_yield engine::Resume::After(QuoteShowTime);
    SetActive(levelQuoteObj, false, "levelQuoteObj");
}

void UIPageGameplay::SetActive(const engine::Ref<engine::GameObject>& target, bool active,
                               const char* field) {
    if (CheckReference(*this, target.alive(), field)) target->SetActive(active);
}
