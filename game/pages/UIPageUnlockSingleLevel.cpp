#include "game/pages/UIPageUnlockSingleLevel.h"

#include "game/core/EditorReference.h"
#include "game/core/ServiceLocator.h"
#include "game/services/IAudioService.h"

engine::Task<> UIPageUnlockSingleLevel::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    if (CheckReference(*this, closeButton.alive(), "closeButton"))
        closeButton->onClick.AddListener([this] { ClickCloseButtonHandler(); }, this);
}

engine::Task<> UIPageUnlockSingleLevel::OnShow() {
    LoadIcon();
    co_await UIPageFadeCanvasGroup::OnShow();
}

void UIPageUnlockSingleLevel::LoadIcon() {
    ShowLevelIcon(*this, iconHomeContainer, icon, levelId);
}

void UIPageUnlockSingleLevel::ClickCloseButtonHandler() {
    ServiceLocator::Get<IAudioService>()->Play(ClickButtonSfxKey, AudioType::Sfx);
    Hide().Forget();
}
