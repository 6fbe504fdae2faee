/*
 * Keeps the saved advert count, the text and the marks in step. OnShow rereads the count, since
 * another page can raise it while this one is hidden. A paid advert passes through
 * UnlockAllLevelsByAds::CountAdvert, and reaching the maximum leads to CompleteAndHide. An expiry
 * reported by the level repository wipes the saved count.
 */
#include "game/pages/UIPageUnlockLevel.h"

#include "engine/data/Format.h"
#include "game/core/EditorReference.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/PageActions.h"
#include "game/services/ILocalizationService.h"

engine::Task<> UIPageUnlockLevel::OnInit() {
    // Subscribed ahead of the awaited base init, so an expiry raised during that wait still
    // reaches this page.
    if (levelRepository)
        levelRepository->OnLockedTemporaryLevelsIfExpired.Add(
            [this] { LockedImpermanentLevelsIfExpiredHandler(); }, this);
    co_await UIPageFadeCanvasGroup::OnInit();
    UpdateNumberOfWatchVideoText();
    PageActions::OnClick(*this, closeButton, "closeButton", [this] { ClickCloseHandler(); });
    PageActions::OnClick(*this, watchVideoButton, "watchVideoButton",
                         [this] { ClickUnlockAllLevelsHandler(); });
    if (watchVideoButton.alive())
        watchVideoButton->interactable = numberOfWatchedVideos < MaxNumberWatchedRewards;
}

engine::Task<> UIPageUnlockLevel::OnShow() {
    // Loading comes first because the marks and the text are both worked out from the count.
    LoadNumberOfWatchVideo();
    UpdateProgression();
    UpdateNumberOfWatchVideoText();
    co_await UIPageFadeCanvasGroup::OnShow();
    PageActions::BannerToMrec();
    // Checked once the show has finished, so the hide does not start in the middle of the fade-in.
    if (UnlockAllLevelsByAds::IsInterrupted(*saver, numberOfWatchedVideos))
        CompleteAndHide().Forget();
}

engine::Task<> UIPageUnlockLevel::OnHide() {
    PageActions::MrecToBanner();
    co_await UIPageFadeCanvasGroup::OnHide();
}

void UIPageUnlockLevel::ClickUnlockAllLevelsHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    PageActions::ShowRewarded(*this, [this] { UnlockAllLevels(true); });
}

void UIPageUnlockLevel::UnlockAllLevels(bool) {
    // From a count of 1 this returns 2: the text gets 1, two marks are lit and the page stays
    // open. From 2 it returns 3 and the unlock completes.
    numberOfWatchedVideos = UnlockAllLevelsByAds::CountAdvert(*saver, numberOfWatchedVideos);
    UpdateNumberOfWatchVideoText();
    UpdateProgression();
    if (numberOfWatchedVideos < MaxNumberWatchedRewards) return;
    CompleteAndHide().Forget();
}

engine::Task<> UIPageUnlockLevel::CompleteAndHide() {
    UnlockAllLevelsByAds::Complete(*saver, *levelRepository);
    co_await Hide();
}

void UIPageUnlockLevel::ClickCloseHandler() {
    PageActions::PlayClick(ClickButtonSfxKey);
    Hide().Forget();
}

void UIPageUnlockLevel::LockedImpermanentLevelsIfExpiredHandler() {
    saver->Delete(PlayerPrefsKey::NumberOfWatchRewardToUnlockAllLevel);
    saver->Save();
    // The maximum is passed directly because numberOfWatchedVideos still holds the old count here.
    ShowNeeded(MaxNumberWatchedRewards);
    if (watchVideoButton.alive()) watchVideoButton->interactable = true;
    numberOfWatchedVideos = 0;
}

void UIPageUnlockLevel::LoadNumberOfWatchVideo() {
    numberOfWatchedVideos = UnlockAllLevelsByAds::LoadCount(*saver);
}

void UIPageUnlockLevel::UpdateNumberOfWatchVideoText() {
    ShowNeeded(MaxNumberWatchedRewards - numberOfWatchedVideos);
}

void UIPageUnlockLevel::ShowNeeded(int needed) {
    const std::string format =
        ServiceLocator::Get<ILocalizationService>()->Localize(contentLocalizationKey);
    SetCountWatchVideoText(engine::FormatSafe(format, needed));
}

void UIPageUnlockLevel::SetCountWatchVideoText(const std::string& text) {
    if (CheckReference(*this, contentText.alive(), "contentText")) contentText->SetText(text);
}

void UIPageUnlockLevel::UpdateProgression() {
    // A null entry is skipped but keeps its index, so the marks after it do not shift.
    for (size_t i = 0; i < progressions.size(); ++i)
        if (auto* mark = progressions[i].get_or_null())
            mark->SetActive(static_cast<int>(i) < numberOfWatchedVideos);
}
