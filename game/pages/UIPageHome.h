#pragma once
// The home screen: the level grid in a scroll view, the hint and star totals, the buttons of the
// settings, gift, chest, unlock-all and quest pages with their badges, two buttons that scroll
// the grid to its top or bottom, a fade cover and a click blocker that stops further picks once a
// level has been picked. Its music loops while it is shown.
//
// The grid: one cell per level of the play order, two to a row, built at the first show and
// refreshed at every show and, while shown, at every unlock. Chosen slots (cellAdsPositions,
// numbered in reading order from 0) hold an advert cell instead of a level; native-advert rows
// can be placed among the level rows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyType.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIHomeCollumn.h"
#include "game/services/AudioContainer.h"
#include "game/services/IAudioService.h"
#include "game/ui/IconHomeContainer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPage.h"

class UIPageHome : public UIPage {
public:
    static constexpr const char* NotificationAnimationName = "Animation";
    static constexpr const char* IdleAnimationName = "Animation";

    // A native-advert row among the level rows, at the sibling index `rowNumber` of the content.
    struct NativeAdsPos {
        engine::Ref<engine::RectTransform> trans;
        int rowNumber = 0;
        KW_STRUCT(NativeAdsPos, trans, rowNumber)
    };

    // Editor-set.
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> giftButton;
    engine::Ref<engine::Button> levelChestsButton;
    engine::Ref<engine::Button> starChestsButton;
    engine::Ref<engine::Button> unlockAllLevelsButton;
    engine::Ref<engine::Button> dailyQuestsButton;
    engine::Ref<engine::Button> scrollUpButton;
    engine::Ref<engine::Button> scrollDownButton;
    engine::Ref<engine::ScrollRect> scrollRect;
    // The row template: two level cells and two advert cells.
    engine::Ref<UIHomeCollumn> prefab;
    engine::Ref<engine::Image> fadeBg;
    float fadeOutDuration = 0;
    engine::Ease fadeOutEase = engine::Ease::Linear;
    float fadeInDuration = 0;
    engine::Ease fadeInEase = engine::Ease::Linear;
    // While active it takes every touch on the page.
    engine::Ref<engine::GameObject> preventedClickGameObject;
    engine::Ref<engine::Text> totalHintText;
    engine::Ref<engine::Text> totalStarText;
    engine::Ref<engine::GameObject> levelChestsNotifications;
    engine::Ref<engine::GameObject> starChestsNotifications;
    engine::Ref<engine::GameObject> giftNotifications;
    engine::Ref<engine::GameObject> dailyQuestNotifications;
    engine::Ref<engine::Animator> levelChestsAnimator;
    engine::Ref<engine::Animator> starChestsAnimator;
    engine::Ref<engine::Animator> giftAnimator;
    engine::Ref<engine::Animator> unlockAllLevelsAnimator;
    engine::Ref<engine::Animator> dailyQuestAnimator;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only
    std::string clickButtonSfxName;
    std::string backgroundMusic;
    std::shared_ptr<IconHomeContainer> icons;
    std::vector<NativeAdsPos> nativeAdsPosList;
    std::vector<int> cellAdsPositions;

    // Run time.
    engine::Fresh<engine::Tween> fadeBgTween;
    std::shared_ptr<LevelRepository> levelRepository;
    std::shared_ptr<ICurrencyRepository> currencyRepository;
    std::shared_ptr<ISaver> saver;
    // The level cells in play order (cell i shows level i), and one more, switched off, when the
    // number of slots is odd.
    engine::Fresh<std::vector<engine::Ref<UIHomeCell>>> cells;
    engine::Fresh<engine::Tween> scrollTween;

    UIPageHome() { cells.reserve(30); }

    // Badges, only while shown: on when their page says so, and their animation replays.
    void UpdateLevelChestNotifications();
    void UpdateStarChestNotifications();
    void UpdateGiftNotifications();
    void UpdateDailyQuestNotifications();
    void UpdateNotifications();
    void UpdateTotalStarText();
    void UpdateTotalHints();
    void SetTotalHints(int number);
    void UpdateUnlockAllLevelsButtonState();
    bool IsUnlockedAllLevels() const;
    void UpdateLevelChestButtonProgress();
    void UpdateStarChestButtonProgress();
    // The six page buttons: the click, then the page's show.
    template <class T>
    void PlayClickSoundAndShowUI();
    // To the top or the bottom of the grid over a second, from where it stands.
    void ScrollUp();
    void ScrollDown();
    engine::Task<> FadeIn();
    void FadeOut();
    void SetActiveFadeGroup(bool active);
    void ClickSelectLevelHandler();
    void TryShowBanner();
    std::vector<std::string> GetAudiosNames() const;

    // The grid.
    void RefreshCells();
    void SpawnMoreCellIfNeeded(int totalLevel);
    UIHomeCollumn* SpawnRow(int rowIndex);
    bool TryGetCellAdsPosition(int row, std::vector<int>& positionInRows) const;
    void RefreshCell(UIHomeCell& cell, const LevelRuntime& levelRuntime, int index);
    // What a cell shows of its level's state: the ribbon, the stars, the hot mark, the status.
    void SetCellMarks(UIHomeCell& cell, const LevelRuntime& levelRuntime, int index);
    void UpdateCellStatus(UIHomeCell& cell, const LevelRuntime& levelRuntime, int index);
    void OnUnlockLevelHandler(const std::string& id);
    void SetNativePosition();
    std::shared_ptr<engine::Sprite> GetIcon(const std::string& id) const;

    KW_REFLECT(UIPageHome, UIPage, settingButton, giftButton, levelChestsButton, starChestsButton,
               unlockAllLevelsButton, dailyQuestsButton, scrollUpButton, scrollDownButton,
               scrollRect, prefab, fadeBg, fadeOutDuration, fadeOutEase, fadeInDuration, fadeInEase,
               preventedClickGameObject, totalHintText, totalStarText, levelChestsNotifications,
               starChestsNotifications, giftNotifications, dailyQuestNotifications,
               levelChestsAnimator, starChestsAnimator, giftAnimator, unlockAllLevelsAnimator,
               dailyQuestAnimator, audioContainer, clickButtonSfxName, backgroundMusic, icons,
               nativeAdsPosList, cellAdsPositions, UpdateLevelChestNotifications,
               UpdateStarChestNotifications, UpdateGiftNotifications, UpdateDailyQuestNotifications,
               UpdateTotalStarText, ScrollUp, ScrollDown)
    KW_INJECT(UIPage, levelRepository, currencyRepository, saver)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    void RegisterEvents();
    void UnregisterEvents();
    void OnUnlockAllLevelsTemporaryHandler() { UpdateUnlockAllLevelsButtonState(); }
    void OnCurrencyChangedHandler(CurrencyType type);
    void ShowBadge(const engine::Ref<engine::GameObject>& badge,
                   const engine::Ref<engine::Animator>& animator, bool on, const char* field);
    void ScrollTo(const engine::Vector2& position);
    void WireButton(const engine::Ref<engine::Button>& button, const char* field,
                    std::function<void()> handler);
    // The advert slots that keep to the grid's rule (distinct, not negative, inside the grid);
    // each other entry is logged and left out.
    std::vector<int> CheckedAdsPositions(int totalLevel) const;
    // Switches on a row just made, its cells from `firstCell` on showing their levels' marks.
    void SwitchOnRow(UIHomeCollumn& row, size_t firstCell, int totalLevel);

    // The advert slots the grid was built with.
    engine::Fresh<std::vector<int>> adsPositions_;
    engine::Fresh<bool> registered_;
    engine::Fresh<engine::ListenerId> unlockSubscription_;
    engine::Fresh<engine::ListenerId> unlockAllSubscription_;
    engine::Fresh<engine::ListenerId> currencySubscription_;
};

template <class T>
void UIPageHome::PlayClickSoundAndShowUI() {
    ServiceLocator::Get<IAudioService>()->Play(clickButtonSfxName, AudioType::Sfx);
    UIManager::Instance->GetPage<T>()->Show().Forget();
}
