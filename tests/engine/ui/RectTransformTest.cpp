#include <gtest/gtest.h>

#include "UITestScene.h"

using namespace engine;
using namespace engine::test;

namespace {

struct RectFixture : ::testing::Test {
    Engine engine;
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {400, 200});
};

}  // namespace

TEST_F(RectFixture, ARootCanvasCoversTheScreen) {
    auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->rect(), Rect(-540, -960, 1080, 1920));
    EXPECT_TRUE(Near(rt->position(), {540, 960, 0}));
}

TEST_F(RectFixture, AnchorsPivotAndSizeGiveTheRectangleAndItsWorldCorners) {
    RectTransform* child = MakeRect("Child", panel, {10, -5}, {50, 20});
    child->SetAnchors({0, 1}, {0, 1});  // upper-left corner of the panel
    child->SetPivot({0, 1});
    EXPECT_EQ(child->rect(), Rect(0, -20, 50, 20));
    auto c = child->GetWorldCorners();
    EXPECT_TRUE(Near(c[0], {540 - 200 + 10, 960 + 100 - 5 - 20, 0}));  // lower left
    EXPECT_TRUE(Near(c[2], {540 - 200 + 60, 960 + 100 - 5, 0}));       // upper right

    // Stretched across the panel with a 10-pixel margin.
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {0, 0});
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetOffsetMin({10, 10});
    fill->SetOffsetMax({-10, -10});
    EXPECT_EQ(fill->rect().size(), Vector2(380, 180));
    EXPECT_TRUE(Near(fill->sizeDelta(), {-20, -20}));
    EXPECT_TRUE(Near(fill->offsetMin(), {10, 10}));
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(fill->rect().width, 100);
}

TEST_F(RectFixture, TheLocalPositionAndTheAnchoredPositionStayInStep) {
    RectTransform* child = MakeRect("Child", panel, {0, 0}, {50, 50});
    child->SetAnchors({1, 0}, {1, 0});  // lower-right corner of the panel
    EXPECT_TRUE(Near(child->localPosition(), {200, -100, 0}));

    child->SetPosition({540, 960, 0});  // moved from outside
    EXPECT_TRUE(Near(child->anchoredPosition(), {-200, 100}));

    // The parent grows: the child keeps its place relative to its anchor.
    panel->SetSizeDelta({600, 200});
    EXPECT_TRUE(Near(child->localPosition(), {100, 0, 0}));
    EXPECT_TRUE(Near(child->anchoredPosition(), {-200, 100}));

    // A stretched child grows with its parent.
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {0, 0});
    fill->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({800, 300});
    EXPECT_EQ(fill->rect().size(), Vector2(800, 300));

    // Moving to another parent keeping local values keeps the anchored position; keeping the
    // world position changes it.
    RectTransform* other = MakeRect("Other", canvas->transform(), {100, 100}, {200, 200});
    child->SetParent(other, false);
    EXPECT_TRUE(Near(child->anchoredPosition(), {-200, 100}));
    EXPECT_TRUE(Near(child->localPosition(), {-100, 0, 0}));
    Vector3 world = child->position();
    child->SetParent(panel, true);
    EXPECT_TRUE(Near(child->position(), world));
    EXPECT_TRUE(Near(child->localPosition(), {0, 100, 0}));
    EXPECT_TRUE(
        Near(child->anchoredPosition(), {-400, 250}));  // from the panel's lower-right corner
}

TEST_F(RectFixture, ReplacingAPlainTransformKeepsTheHierarchy) {
    GameObject* go = GameObject::Create("Plain", panel);
    GameObject* kid = GameObject::Create("Kid", go->transform());
    auto* rt = RectTransform::Of(*go);
    EXPECT_EQ(go->transform(), rt);
    EXPECT_EQ(kid->transform()->parent(), rt);
    EXPECT_EQ(rt->parent(), panel);
}
