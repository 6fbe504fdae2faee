/*
 * Registers the game's page classes and the level icon asset with the type registry, so that scene
 * and asset files can name them. A further page class needs its include above and its own line in
 * the function.
 */
#include "game/ui/GamePageTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/IconHomeContainer.h"
#include "game/ui/UIPageCurrencyEffect.h"
#include "game/ui/UIPageDailyGift.h"
#include "game/ui/UIPageGameplay.h"
#include "game/ui/UIPageHome.h"
#include "game/ui/UIPageLevelLoading.h"
#include "game/ui/UIPageLose.h"
#include "game/ui/UIPagePause.h"
#include "game/ui/UIPageRate.h"
#include "game/ui/UIPageSelectHintOrAnswer.h"
#include "game/ui/UIPageSkip.h"
#include "game/ui/UIPageTimeUp.h"
#include "game/ui/UIPageWin.h"

void RegisterGamePageTypes(engine::TypeRegistry& registry) {
    // A data asset, not a page: ShowLevelIcon receives it from a page to look up the icon of a
    // level.
    registry.Register<IconHomeContainer>();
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
}
