/*
 * Checks which element a point on the screen hits when several overlap. A button at the centre of
 * the Home canvas is covered in turn by a blocker, a popup and a nested canvas, and click counts
 * tell which one took each tap. The counts add up through a test, so each expected number includes
 * the taps before it.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::test;

namespace {

struct RaycastFixture : ::testing::Test {
    Engine engine;
    UISystem& ui = engine.Get<UISystem>();
    Canvas* home = MakeCanvas("Home", 0);
    TestButton play;
    RaycastFixture() { MakeButton(play, "Play", home->transform(), {0, 0}); }
};

}  // namespace

TEST_F(RaycastFixture, ATapGoesToTheTopmostElementAndABlockerSwallowsIt) {
    // Play reaches 50 units from the centre each way, so a tap at 50 hits and one at 51 misses.
    EXPECT_TRUE(ui.TapAt(OnScreen({40, 40})));
    EXPECT_TRUE(ui.TapAt(OnScreen({50, 50}))) << "edges count";
    EXPECT_FALSE(ui.TapAt(OnScreen({51, 0})));
    EXPECT_EQ(play.clicks, 2);

    // A full-screen blocker added later (a later sibling) is on top.
    Image* blocker = MakeImage("Blocker", home->transform(), {0, 0}, {1080, 1920});
    EXPECT_EQ(ui.Raycast(OnScreen({0, 0})), blocker);
    // The blocker handles no press, yet the tap does not fall through to Play beneath it.
    EXPECT_FALSE(ui.TapAt(OnScreen({0, 0})));
    EXPECT_EQ(play.clicks, 2);

    // Not a raycast target, or under a group that does not block raycasts: taps pass through.
    blocker->raycastTarget = false;
    EXPECT_TRUE(ui.TapAt(OnScreen({0, 0})));
    blocker->raycastTarget = true;
    blocker->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(ui.TapAt(OnScreen({0, 0})));
    EXPECT_EQ(play.clicks, 4);
    EXPECT_TRUE(ui.IsPointerOverUI(OnScreen({0, 0})));
    // The blocker spans this point but lets raycasts through, so it does not count as interface
    // here; at the centre Play does.
    EXPECT_FALSE(ui.IsPointerOverUI(OnScreen({300, 0})));
    // Letting raycasts through does not take the blocker out of drawing.
    EXPECT_EQ(ui.DrawList(), (std::vector<Graphic*>{play.image, blocker})) << "bottom first";
}

TEST_F(RaycastFixture, APopupCanvasOfHigherOrderIsOnTopWhileItIsEnabled) {
    Canvas* popup = MakeCanvas("Popup", 10);
    TestButton ok;
    // Ok covers Play completely, so at the centre only the canvas order decides which is hit.
    MakeButton(ok, "Ok", popup->transform(), {0, 0}, {300, 300});
    // The popup was made after the home canvas, but order decides, not hierarchy.
    home->sortingOrder = 20;
    EXPECT_TRUE(ui.TapAt(OnScreen({0, 0})));
    EXPECT_EQ(play.clicks, 1);
    home->sortingOrder = 0;
    EXPECT_TRUE(ui.TapAt(OnScreen({0, 0})));
    EXPECT_EQ(ok.clicks, 1);

    popup->SetEnabled(false);
    EXPECT_TRUE(ui.TapAt(OnScreen({0, 0})));
    EXPECT_EQ(play.clicks, 2);

    // A nested canvas sorts with its parent unless it overrides.
    popup->SetEnabled(true);
    Canvas* nested = MakeCanvas("Nested", 100, home->transform());
    TestButton top;
    MakeButton(top, "Top", nested->transform(), {0, 0});
    // Nested's own 100 is not used yet: it counts as Home's 0 and loses to Popup's 10. With the
    // override on, 100 beats 10.
    EXPECT_TRUE(ui.TapAt(OnScreen({0, 0})));
    EXPECT_EQ(ok.clicks, 2);
    nested->overrideSorting = true;
    EXPECT_TRUE(ui.TapAt(OnScreen({0, 0})));
    EXPECT_EQ(top.clicks, 1);
}

TEST_F(RaycastFixture, AMaskClipsTheMaskableElementsBelowIt) {
    RectTransform* viewport = MakeRect("Viewport", home->transform(), {0, 300}, {200, 200});
    viewport->gameObject()->AddComponent<Mask>();
    TestButton item;
    MakeButton(item, "Item", viewport, {150, 0}, {200, 100});  // half outside the viewport
    // The viewport spans x from -100 to 100 and the item from 50 to 250, so 60 lies in both while
    // 160 lies in the item alone and is hit only once the item is not maskable.
    EXPECT_TRUE(ui.TapAt(OnScreen({60, 300})));
    EXPECT_FALSE(ui.TapAt(OnScreen({160, 300})));
    item.image->maskable = false;
    EXPECT_TRUE(ui.TapAt(OnScreen({160, 300})));
    EXPECT_EQ(item.clicks, 2);
}
