#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::test;

namespace {

// Hears the begin-drag notice beside the scroll view, as a tween killer would.
class DragWatcher : public Behaviour, public IBeginDragHandler {
public:
    int begun = 0;
    void OnBeginDrag(const PointerEventData&) override { ++begun; }
};

// A vertical list: a 400 x 400 viewport over 400 x 1000 of content, scrolled to the top.
struct ScrollFixture : ::testing::Test {
    Engine engine;
    UISystem& ui = engine.Get<UISystem>();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {400, 400});
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->transform(), {0, 0}, {400, 1000});
    DragWatcher* watcher = view->gameObject()->AddComponent<DragWatcher>();

    ScrollFixture() {
        view->gameObject()->AddComponent<Mask>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->horizontal = false;
    }
};

}  // namespace

TEST_F(ScrollFixture, TheNormalisedPositionMovesTheContentWithinItsEdges) {
    EXPECT_TRUE(Near(scroll->normalizedPosition(), {0, 1}));
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, 600})) << "the bottom in view";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, 300}));
    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "kept within 0..1";
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0) << "the content fits across";
}

TEST_F(ScrollFixture, ADragScrollsOnTheAxesSwitchedOnAndTellsTheHandlersItBegan) {
    std::vector<Vector2> changes;
    scroll->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
    // Drag the content up by 300 pixels (and sideways, which is off).
    EXPECT_TRUE(ui.Drag(OnScreen({0, -100}), OnScreen({80, 200}), 3));
    EXPECT_EQ(watcher->begun, 1);
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, 300}));
    EXPECT_EQ(changes.size(), 3u);
    // Past the end: stops at the bottom.
    ui.Drag(OnScreen({0, -100}), OnScreen({0, 900}));
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, 600}));
    // Outside the view nothing takes the drag.
    EXPECT_FALSE(ui.Drag(OnScreen({300, 0}), OnScreen({300, 100})));
    EXPECT_EQ(watcher->begun, 2);
}

TEST(LayoutTest, RowsColumnsAndGridsPlaceTheActiveChildrenInsideThePadding) {
    Engine engine;
    Canvas* canvas = MakeCanvas("Canvas");
    auto make = [&](Transform* parent, int n) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeRect("c" + std::to_string(i), parent, {0, 0}, {50, 20}));
        return out;
    };
    // A 400 x 100 row: 10 px padding left and top, 5 px apart.
    RectTransform* rowRect = MakeRect("Row", canvas->transform(), {0, 0}, {400, 100});
    auto* row = rowRect->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->padding = {10, 0, 10, 0};
    row->spacing = 5;
    auto cells = make(rowRect, 3);
    cells[1]->gameObject()->SetActive(false);
    engine.Step(0.016f);  // laid out after LateUpdate
    // The first child's upper-left corner at (10, -10) from the row's upper-left corner.
    EXPECT_TRUE(Near(cells[0]->localPosition() - Vector3(-200, 50, 0), {10 + 25, -10 - 10, 0}));
    EXPECT_TRUE(
        Near(cells[2]->localPosition() - Vector3(-200, 50, 0), {10 + 55 + 25, -10 - 10, 0}));

    // A column centred in its width.
    RectTransform* colRect = MakeRect("Column", canvas->transform(), {0, 0}, {200, 400});
    auto* col = colRect->gameObject()->AddComponent<VerticalLayoutGroup>();
    col->childAlignment = TextAnchor::UpperCenter;
    col->spacing = 10;
    auto items = make(colRect, 2);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Near(items[1]->localPosition(), {0, 200 - 30 - 10, 0}));

    // Two columns of 100 x 50 cells.
    RectTransform* gridRect = MakeRect("Grid", canvas->transform(), {0, 0}, {300, 300});
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {20, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto tiles = make(gridRect, 3);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(tiles[2]->rect().size(), Vector2(100, 50)) << "the grid sets the cell size";
    EXPECT_TRUE(Near(tiles[1]->localPosition(), {-150 + 120 + 50, 150 - 25, 0}));
    EXPECT_TRUE(Near(tiles[2]->localPosition(), {-150 + 50, 150 - 60 - 25, 0}));
}

// The content of a list grows with the rows put into it, so the view scrolls from the first row
// to the last; rows switched off take no room.
TEST_F(ScrollFixture, AFittedContentGrowsWithItsActiveRowsAndScrollsToTheLast) {
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 20, 30};
    column->spacing = 10;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back(MakeRect("Row" + std::to_string(i), content, {0, 0}, {400, 100}));
    rows[7]->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 7 * 100 + 6 * 10 + 30);
    EXPECT_FLOAT_EQ(content->rect().width, 400) << "the other axis is left alone";
    EXPECT_TRUE(Near(scroll->normalizedPosition(), {0, 1})) << "still pinned by its top";
    scroll->SetVerticalNormalizedPosition(0);
    // The last row's bottom edge is the view's, less the bottom padding.
    Vector3 bottom = view->transform()->InverseTransformPoint(rows[6]->GetWorldCorners()[0]);
    EXPECT_NEAR(bottom.y, -200 + 30, 1e-2f);
}

// A wheel over the view scrolls it by its sensitivity a step; one elsewhere reaches nothing.
TEST_F(ScrollFixture, AWheelOverTheViewScrollsIt) {
    scroll->scrollSensitivity = 50;
    EXPECT_TRUE(ui.ScrollAt(OnScreen({0, 0}), {0, -2}));
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, 100})) << "towards the player: down the list";
    EXPECT_TRUE(ui.ScrollAt(OnScreen({0, 0}), {0, 9}));
    EXPECT_TRUE(Near(content->anchoredPosition(), {0, 0})) << "no further than the top";
    EXPECT_FALSE(ui.ScrollAt(OnScreen({300, 0}), {0, -2}));
}
