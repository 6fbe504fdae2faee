#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/input/FingerDriver.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::test;

namespace {

// A scroll view whose content carries a button: 400 x 400 of view over 400 x 1000 of content.
struct FingerFixture : ::testing::Test {
    Engine engine;
    UISystem& ui = engine.Get<UISystem>();
    FingerDriver& fingers = FingerDriver::Current();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {400, 400});
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->transform(), {0, -300}, {400, 1000});
    TestButton item;
    bool sawOverGui = false, sawStartedOverGui = false;

    FingerFixture() {
        scroll->content = content;
        scroll->horizontal = false;
        MakeButton(item, "Item", content, {0, 300}, {200, 200});  // at the view's centre
        Touch::OnFingerUp().Add(this, [this](const Finger& f) {
            sawOverGui = f.isOverGui();
            sawStartedOverGui = f.startedOverGui();
        });
    }
};

}  // namespace

TEST_F(FingerFixture, AFingerTapOnAControlPressesItAndIsOverTheInterface) {
    fingers.Tap(OnScreen({0, 0}));
    fingers.Run(1 / 60.0f);
    EXPECT_EQ(item.clicks, 1);
    EXPECT_TRUE(sawOverGui);
    EXPECT_TRUE(sawStartedOverGui);

    fingers.Tap(OnScreen({400, 0}));
    fingers.Run(1 / 60.0f);
    EXPECT_EQ(item.clicks, 1);
    EXPECT_FALSE(sawOverGui) << "nothing of the interface there";
}

TEST_F(FingerFixture, AFingerThatDragsScrollsAndPressesNothing) {
    fingers.NewFinger().Down(OnScreen({0, 0})).MoveTo(OnScreen({0, 150}), 5).Up();
    fingers.Run(1 / 60.0f);
    EXPECT_EQ(item.clicks, 0);
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, -150}));
    EXPECT_FALSE(ui.isDragging());

    // A small move is still a press; a second finger meanwhile does not drive the interface.
    fingers.NewFinger().Down(OnScreen({0, 150})).MoveTo(OnScreen({5, 150})).Up();
    fingers.NewFinger().Down(OnScreen({0, 100})).MoveTo(OnScreen({0, 0})).Up();
    fingers.Run(1 / 60.0f);
    EXPECT_EQ(item.clicks, 1);
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, -150}));
}

// A scroll view kept out of the over-the-interface test still scrolls under a finger; the finger
// reads as not over the interface, now and when it went down.
TEST_F(FingerFixture, AnElementOutOfTheOverInterfaceTestStillTakesDragsAndTaps) {
    view->countsAsOverInterface = false;
    item.image->countsAsOverInterface = false;
    bool sawDown = true;
    Touch::OnFingerDown().Add(&sawDown, [&sawDown](const Finger& f) { sawDown = f.isOverGui(); });
    fingers.NewFinger().Down(OnScreen({0, 0})).MoveTo(OnScreen({0, 150}), 5).Up();
    fingers.Run(1 / 60.0f);
    Touch::OnFingerDown().Remove(&sawDown);
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, -150}));
    EXPECT_FALSE(sawDown);
    EXPECT_FALSE(sawOverGui);
    EXPECT_FALSE(sawStartedOverGui);
    EXPECT_FALSE(ui.IsPointerOverUI(OnScreen({0, 0})));

    fingers.Tap(OnScreen({0, 150}));
    fingers.Run(1 / 60.0f);
    EXPECT_EQ(item.clicks, 1) << "its controls still take taps";

    item.image->countsAsOverInterface = true;
    EXPECT_TRUE(ui.IsPointerOverUI(OnScreen({0, 150}))) << "an element that counts still does";
}
