/*
 * Sells a locked level by two separate advert routes. Playing now sends the level's id out in
 * messages and leaves the count alone; the unlock-all route raises the count kept by
 * UnlockAllLevelsByAds and completes the unlock at the maximum. SetCurrentLevelId has to come
 * before the show, because OnShow picks the icon by that id.
 */
#include "game/pages/UIPageUnlockSingleLevel.h"

#include "engine/data/Format.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/pages/PageActions.h"

engine::Task<> UIPageUnlockSingleLevel::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, closeButton, "closeButton", [this] { ClickCloseButtonHandler(); });
    PageActions::OnClick(*this, playNowButton, "playNowButton",
                         [this] { ClickPlayNowButtonHandler(); });
    PageActions::OnClick(*this, unlockAllButton, "unlockAllButton",
                         [this] { ClickUnlockAllButtonHandler(); });
    numberOfWatchedVideos = UnlockAllLevelsByAds::LoadCount(*saver);
    UpdateNumberOfWatchVideoText();
}

engine::Task<> UIPageUnlockSingleLevel::OnShow() {
    // Read again at each show, as the unlock-all page may have changed the saved count since
    // OnInit.
    numberOfWatchedVideos = UnlockAllLevelsByAds::LoadCount(*saver);
    UpdateNumberOfWatchVideoText();
    LoadIcon();
    co_await UIPageFadeCanvasGroup::OnShow();
    PageActions::BannerToMrec();
    if (UnlockAllLevelsByAds::IsInterrupted(*saver, numberOfWatchedVideos))
        CompleteAndHide().Forget();
}

engine::Task<> UIPageUnlockSingleLevel::OnHide() {
    PageActions::MrecToBanner();
    co_await UIPageFadeCanvasGroup::OnHide();
}

void UIPageUnlockSingleLevel::LoadIcon() {
    ShowLevelIcon(*this, iconHomeContainer, icon, levelId);
}

void UIPageUnlockSingleLevel::UpdateNumberOfWatchVideoText() {
    // This text counts up while the unlock-all page counts down: after two adverts it reads 2/3,
    // where the other page's text receives 1.
    SetCountWatchVideoText(
        engine::Format(FractionFormat, numberOfWatchedVideos, MaxNumberWatchedRewards));
}

void UIPageUnlockSingleLevel::SetCountWatchVideoText(const std::string& text) {
    if (CheckReference(*this, contentText.alive(), "contentText")) contentText->SetText(text);
}

void UIPageUnlockSingleLevel::ClickPlayNowButtonHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    PageActions::ShowRewarded(*this, [this] { OnShowRewardSuccessHandler(true); });
}

void UIPageUnlockSingleLevel::OnShowRewardSuccessHandler(bool) {
    PlayNowPaid().Forget();
}

engine::Task<> UIPageUnlockSingleLevel::PlayNowPaid() {
    PageActions::LogEvent(LogShowRewardUnlockLevel);
    // The copy makes both messages name the same level, even if a listener changes levelId in
    // between.
    const std::string id = levelId;
    // The unlock is sent before the request to play, so the level is already open when it is asked
    // for.
    Messenger::Broadcast(Message::UnlockLevelByAds, id);
    Messenger::Broadcast(Message::PlayLevelById, id);
    Messenger::Broadcast(Message::ClickSelectLevel);
    co_await Hide();
}

void UIPageUnlockSingleLevel::ClickUnlockAllButtonHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    PageActions::ShowRewarded(*this, [this] { UnlockAllLevelsHandler(true); });
}

void UIPageUnlockSingleLevel::UnlockAllLevelsHandler(bool) {
    // From 0 this returns 1 and the popup stays up for another advert; from 2 it returns 3, which
    // passes the check below and completes the unlock.
    numberOfWatchedVideos = UnlockAllLevelsByAds::CountAdvert(*saver, numberOfWatchedVideos);
    UpdateNumberOfWatchVideoText();
    if (numberOfWatchedVideos < MaxNumberWatchedRewards) return;
    CompleteAndHide().Forget();
}

engine::Task<> UIPageUnlockSingleLevel::CompleteAndHide() {
    UnlockAllLevelsByAds::Complete(*saver, *levelRepository);
    co_await Hide();
}

void UIPageUnlockSingleLevel::ClickCloseButtonHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    Hide().Forget();
}
