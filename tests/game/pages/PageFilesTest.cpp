/*
 * Loads a prefab of the pages from a test data file and starts it under its own page manager,
 * which is separate from the one the fixture creates. The types have to be registered before the
 * file is read, and Init(), InjectDependencies() and InitPages() then run in that order. The
 * checks sample values from the file, references between objects, and the services injected from
 * the fixture.
 */
#include <string>

#include "PagesFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/UITypes.h"
#include "game/pages/PageTypes.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPagePause.h"
#include "game/pages/UIPageRate.h"
#include "game/pages/UIPageSelectHintOrAnswer.h"
#include "game/pages/UIPageSkip.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/pages/UIPageWin.h"
#include "game/ui/WidgetTypes.h"

namespace {

// The pages as a scene file holds them: every type and editor-set field known by name, and the
// whole set registered, wired and initialised by the page manager.
TEST_F(PagesTest, PagesReadFromAFileStartUnderTheManager) {
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterUITypes(registry);
    RegisterWidgetTypes(registry);
    RegisterPageTypes(registry);
    auto& assets = engine.Get<engine::AssetDatabase>();
    // A relative path, so the test has to run from the directory that holds `tests`.
    assets.SetRoot("tests/game/pages/data");
    auto* root = engine::GameObject::Instantiate(assets.LoadPrefab("Pages.json").get());
    auto* loaded = root->GetComponent<UIManager>();
    loaded->Init();
    loaded->InjectDependencies();
    auto init = loaded->InitPages();
    // Nothing steps a frame here, so initialising must finish at once; GetResult() is called only
    // after that.
    ASSERT_TRUE(init.IsCompleted());
    init.GetResult();
    ASSERT_EQ(12u, loaded->Pages().size());

    auto* hud = loaded->GetPage<UIPageGameplay>();
    EXPECT_EQ("WrongIcon", hud->wrongIcon->gameObject()->name);
    EXPECT_FLOAT_EQ(1.2f, hud->scaleUpValue.x);
    EXPECT_EQ(engine::Ease::OutBack, hud->scaleUpEase);
    EXPECT_EQ("Wrong", hud->showWrongIconSound);
    EXPECT_EQ("Quote", hud->levelQuoteObj->name);
    auto* loading = loaded->GetPage<UIPageLevelLoading>();
    EXPECT_FLOAT_EQ(2, loading->filledTime);
    EXPECT_EQ(engine::Ease::OutQuad, loading->fadeOutEase);
    EXPECT_TRUE(loading->fadeBg);
    EXPECT_EQ(2u, loaded->GetPage<UIPageWin>()->stars.size());
    EXPECT_TRUE(loaded->GetPage<UIPageTimeUp>()->acceptButton);
    // The same object the fixture registered, not a copy or a second repository.
    EXPECT_EQ(levels, loaded->GetPage<UIPageHome>()->levelRepository);
    EXPECT_EQ(saver, loaded->GetPage<UIPageRate>()->saver);
    // The in-memory store holds no earlier gift.
    EXPECT_FALSE(loaded->GetPage<UIPageDailyGift>()->IsReceivedToday());
    // With the seven pages read above, these five make up the twelve counted.
    loaded->GetPage<UIPageLose>();
    loaded->GetPage<UIPageSkip>();
    loaded->GetPage<UIPagePause>();
    loaded->GetPage<UIPageSelectHintOrAnswer>();
    loaded->GetPage<UIPageCurrencyEffect>();
}

}  // namespace
