#include "game/pages/UIPageLose.h"

#include "engine/data/Format.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/UIPageSkip.h"
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/UIManager.h"

void UIPageLose::SetIcon(const std::string& id) {
    ShowLevelIcon(*this, icons, icon, id);
}

void UIPageLose::SetLosingReason(const std::string& reason) {
    auto localization = ServiceLocator::Get<ILocalizationService>();
    const std::string label = localization->Localize(LosingReasonKeyLocalization);
    isSetLosingReason = true;
    if (CheckReference(*this, losingReason.alive(), "losingReason"))
        losingReason->SetText(engine::Format(LosingReasonFormat, label, reason));
}

engine::Task<> UIPageLose::OnInit() {
    co_await UIPage::OnInit();
    if (CheckReference(*this, skipButton.alive(), "skipButton"))
        skipButton->onClick.AddListener([this] { OnClickSkipHandler(); }, this);
    Messenger::AddListener(
        Message::SetLosingReason, [this](std::string reason) { SetLosingReason(reason); }, this);
}

engine::Task<> UIPageLose::OnShow() {
    if (!isSetLosingReason)
        SetLosingReason(ServiceLocator::Get<ILocalizationService>()->Localize(DefaultLosingReason));
    co_await UIPage::OnShow();
}

engine::Task<> UIPageLose::OnHide() {
    co_await UIPage::OnHide();
    isSetLosingReason = false;
}

void UIPageLose::OnClickSkipHandler() {
    ServiceLocator::Get<IAudioService>()->Play("ClickButton", AudioType::Sfx);
    // The skip page goes over this one, which stays shown beneath it.
    UIManager::Instance->GetPage<UIPageSkip>()->Show().Forget();
}
