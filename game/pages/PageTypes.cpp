/*
 * Fills the caller's type registry with the game's page classes and the cell, column and text
 * classes that go with them, one Register call for each. The include list and the call list mirror
 * each other, so a new class needs a line in both. Nothing is kept here after the call; the
 * registry passed in holds the result.
 */
#include "game/pages/PageTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIHomeCollumn.h"
#include "game/pages/UIPageAnswer.h"
#include "game/pages/UIPageCheat.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHint.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPagePause.h"
#include "game/pages/UIPageRate.h"
#include "game/pages/UIPageSelectHintOrAnswer.h"
#include "game/pages/UIPageSkip.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/pages/UIPageWin.h"
#include "game/pages/UIText.h"
// The home page's grid and the pages it opens.
#include "game/pages/UIDailyGiftCell.h"
#include "game/pages/UIDailyQuestCell.h"
#include "game/pages/UIDailyQuestCompletedAllQuest.h"
#include "game/pages/UIPageDailyQuest.h"
#include "game/pages/UIPageGift.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageLoading.h"
#include "game/pages/UIPageRewardGift.h"
#include "game/pages/UIPageSetting.h"
#include "game/pages/UIPageStarChest.h"
#include "game/pages/UIPageUnlockLevel.h"
#include "game/pages/UIPageUnlockSingleLevel.h"

// The calls take no arguments and use no result from one another, so the grouping is for the
// reader only.
void RegisterPageTypes(engine::TypeRegistry& registry) {
    registry.Register<UIPageHome>();
    registry.Register<UIPageGameplay>();
    registry.Register<UIPageLevelLoading>();
    registry.Register<UIPageWin>();
    registry.Register<UIPageLose>();
    registry.Register<UIPageRate>();
    registry.Register<UIPageTimeUp>();
    registry.Register<UIPageSkip>();
    registry.Register<UIPagePause>();
    registry.Register<UIPageSelectHintOrAnswer>();
    registry.Register<UIPageDailyGift>();
    registry.Register<UIPageCurrencyEffect>();
    registry.Register<UIPageHint>();
    registry.Register<UIPageAnswer>();
    registry.Register<UIText>();
    // The home page's grid and the pages it opens.
    registry.Register<UIHomeCell>();
    registry.Register<UIHomeCollumn>();
    registry.Register<UIPageLoading>();
    registry.Register<UIPageSetting>();
    registry.Register<UIPageGift>();
    registry.Register<UIPageLevelChest>();
    registry.Register<UIPageStarChest>();
    registry.Register<UIPageRewardGift>();
    // A cell has a line of its own because it is a component with its own reflected fields, not a
    // part of the page class that shows it. The CurrencyGift entries inside it are plain structs
    // described by KW_STRUCT and have no line here.
    registry.Register<UIDailyGiftCell>();
    registry.Register<UIPageUnlockLevel>();
    registry.Register<UIPageUnlockSingleLevel>();
    registry.Register<UIPageDailyQuest>();
    registry.Register<UIDailyQuestCell>();
    registry.Register<UIDailyQuestCompletedAllQuest>();
    registry.Register<UIPageCheat>();
}
