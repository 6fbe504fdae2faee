#pragma once
// The popup of a locked cell of the home grid: it shows the level's icon and offers to play it
// now for one rewarded advert (it stays unlocked for good), to count one advert toward the three
// that unlock every level for 24 hours (the count shared with the unlock-all page), or to close.
// While it is up the medium rectangle takes the bottom banner's place.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"
#include "game/pages/UnlockAllLevelsByAds.h"
#include "game/ui/IconHomeContainer.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageUnlockSingleLevel : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* LogShowRewardUnlockAllLevel =
        UnlockAllLevelsByAds::LogShowRewardUnlockAllLevel;
    static constexpr int MaxNumberWatchedRewards = UnlockAllLevelsByAds::MaxNumberWatchedRewards;
    static constexpr const char* LogShowRewardUnlockLevel = "SHOW_REWARDED_UNLOCK_LEVEL";
    static constexpr const char* FractionFormat = "{0}/{1}";
    static constexpr const char* ClickButtonSfxKey = "ClickButton";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> playNowButton;
    engine::Ref<engine::Button> unlockAllButton;
    std::shared_ptr<IconHomeContainer> iconHomeContainer;
    engine::Ref<engine::Image> icon;
    // The shared count, as "1/3".
    engine::Ref<engine::Text> contentText;
    // The level offered; the tapped cell sets it before the show.
    std::string levelId;
    int numberOfWatchedVideos = 0;
    std::shared_ptr<ISaver> saver;
    std::shared_ptr<LevelRepository> levelRepository;

    void SetCurrentLevelId(const std::string& id) { levelId = id; }
    // The offered level's icon, else the default one.
    void LoadIcon();
    void UpdateNumberOfWatchVideoText();
    void ClickPlayNowButtonHandler();
    void OnShowRewardSuccessHandler(bool rewarded);
    void ClickUnlockAllButtonHandler();
    void UnlockAllLevelsHandler(bool rewarded);
    bool IsEnoughWatchVideos() const { return numberOfWatchedVideos > 2; }
    void SetCountWatchVideoText(const std::string& text);

    KW_REFLECT(UIPageUnlockSingleLevel, UIPageFadeCanvasGroup, closeButton, playNowButton,
               unlockAllButton, iconHomeContainer, icon, contentText)
    KW_INJECT(UIPageFadeCanvasGroup, saver, levelRepository)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    void ClickCloseButtonHandler();
    engine::Task<> PlayNowPaid();
    engine::Task<> CompleteAndHide();
};
