/*
 * Draws one level cell from the values pushed into it and answers its play button. SetId and
 * SetOrder only store, so UpdateTitle has to follow a new order; SetStatus redraws the marks and
 * also stores the state on which ClickPlayHandler later branches. Between OnEnable and OnDisable
 * the cell listens for language changes and rewrites its title.
 */
#include "game/pages/UIHomeCell.h"

#include "engine/data/Format.h"
#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/UIPageUnlockSingleLevel.h"
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/UIManager.h"

void UIHomeCell::Awake() {
    if (CheckReference(*this, playButton.alive(), "playButton"))
        playButton->onClick.AddListener([this] { ClickPlayHandler(); }, this);
}

void UIHomeCell::OnEnable() {
    std::shared_ptr<ILocalizationService> localization =
        ServiceLocator::Get<ILocalizationService>();
    languageSubscription_ =
        localization->OnLanguageChanged().Add([this] { OnLocalizationChangedHandler(); }, this);
    localization_ = localization;
}

void UIHomeCell::OnDisable() {
    std::shared_ptr<ILocalizationService> localization = localization_;
    if (!localization) return;
    // Cleared before the removal, so a second OnDisable with no enable between finds null and
    // returns.
    localization_ = nullptr;
    localization->OnLanguageChanged().Remove(languageSubscription_);
}

void UIHomeCell::SetIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    if (CheckReference(*this, icon.alive(), "icon")) icon->sprite = sprite;
}

void UIHomeCell::SetStatus(UIHomeCellStatus value) {
    status = value;
    // The stars go with the completed mark and the overlay with the locked one; None matches no
    // line here and turns all five objects off.
    SetActive(lockedStatus, value == UIHomeCellStatus::Locked, "lockedStatus");
    SetActive(completedStatus, value == UIHomeCellStatus::Completed, "completedStatus");
    SetActive(incompleteStatus, value == UIHomeCellStatus::Incompleted, "incompleteStatus");
    SetActive(stars, value == UIHomeCellStatus::Completed, "stars");
    SetActive(overlayIcon, value == UIHomeCellStatus::Locked, "overlayIcon");
}

void UIHomeCell::SetSpecialLevel(bool special) {
    SetActive(specialRibbon, special, "specialRibbon");
}

void UIHomeCell::SetHotLevel(bool hot) {
    SetActive(hotGameObject, hot, "hotGameObject");
}

void UIHomeCell::SetStars(int numberStars) {
    // The index is compared as an int so that a negative count lights nothing; as an unsigned
    // number it would turn huge and light every star. A count of 2 lights stars 0 and 1 and puts
    // out the rest.
    for (size_t i = 0; i < activeStars.size(); ++i)
        if (auto* star = activeStars[i].get_or_null())
            star->SetActive(static_cast<int>(i) < numberStars);
}

void UIHomeCell::UpdateTitle() {
    if (!CheckReference(*this, title.alive(), "title")) return;
    title->SetText(engine::Format(
        TitleFormat, ServiceLocator::Get<ILocalizationService>()->Localize(LocalizeIDLevel),
        static_cast<int>(order)));
}

void UIHomeCell::ClickPlayHandler() {
    ServiceLocator::Get<IAudioService>()->Play(ClickButtonSfxName, AudioType::Sfx);
    // Completed, Incompleted and None all start the level; only Locked goes on to the popup.
    if (status != UIHomeCellStatus::Locked) {
        Messenger::Broadcast(Message::ClickSelectLevel);
        Messenger::Broadcast(Message::PlayLevelById, std::string(id));
        return;
    }
    // Without the advertising manager the remote setting keeps its default: the popup shows.
    auto ads = ManagerAds::ins();
    if (ads && !ads->isShowPopupToUnlockLevel) return;
    auto* popup = UIManager::Instance->GetPage<UIPageUnlockSingleLevel>();
    // The popup is handed its level before Show, so it never opens with the level of an earlier
    // tap.
    popup->levelId = id;
    popup->Show().Forget();
}

void UIHomeCell::SetActive(const engine::Ref<engine::GameObject>& target, bool active,
                           const char* field) {
    if (CheckReference(*this, target.alive(), field)) target->SetActive(active);
}
