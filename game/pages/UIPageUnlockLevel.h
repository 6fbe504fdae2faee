#pragma once
// The popup that unlocks every level for 24 hours for three rewarded adverts, opened from the
// home page's unlock-all button. It shows how many adverts are still needed and one mark per
// advert watched; while it is up the medium rectangle takes the bottom banner's place. When the
// unlock expires (found at start-up) it starts the count again.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"
#include "game/pages/UnlockAllLevelsByAds.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageUnlockLevel : public UIPageFadeCanvasGroup {
public:
    static constexpr int MaxNumberWatchedRewards = UnlockAllLevelsByAds::MaxNumberWatchedRewards;
    static constexpr const char* LogShowRewardUnlockAllLevel =
        UnlockAllLevelsByAds::LogShowRewardUnlockAllLevel;
    static constexpr const char* ClickButtonSfxKey = "ClickButton";

    engine::Ref<engine::Button> watchVideoButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> contentText;
    // A text whose {0} receives the adverts still needed.
    std::string contentLocalizationKey;
    // Mark i is lit while i is below the count.
    std::vector<engine::Ref<engine::GameObject>> progressions;
    int numberOfWatchedVideos = 0;
    std::shared_ptr<LevelRepository> levelRepository;
    std::shared_ptr<ISaver> saver;

    void ClickUnlockAllLevelsHandler();
    // The advert paid.
    void UnlockAllLevels(bool rewarded);
    void ClickCloseHandler();
    void LockedImpermanentLevelsIfExpiredHandler();
    void LoadNumberOfWatchVideo();
    void UpdateNumberOfWatchVideoText();
    void UpdateProgression();
    bool IsEnoughWatchVideos() const { return numberOfWatchedVideos > 2; }
    void SetCountWatchVideoText(const std::string& text);

    KW_REFLECT(UIPageUnlockLevel, UIPageFadeCanvasGroup, watchVideoButton, closeButton, contentText,
               contentLocalizationKey, progressions)
    KW_INJECT(UIPageFadeCanvasGroup, levelRepository, saver)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    // The text with `needed` in it; a translation with a bad placeholder shows as it stands.
    void ShowNeeded(int needed);
    engine::Task<> CompleteAndHide();
};
