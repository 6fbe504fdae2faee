#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::test;

namespace {

// A fitted column of three rows of three cells each, of different heights, laid out.
struct ListScene {
    Engine engine;
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* content = MakeRect("Content", canvas->transform(), {0, 0}, {400, 0});
    std::vector<RectTransform*> rows;
    std::vector<RectTransform*> cells;

    ListScene() {
        content->SetPivot({0.5f, 1});
        content->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
            FitMode::PreferredSize;
        for (int r = 0; r < 3; ++r) {
            float height = 60.0f + 10 * r;  // rows told apart by their places
            rows.push_back(MakeRect("Row" + std::to_string(r), content, {0, 0}, {400, height}));
            auto* row = rows.back()->gameObject()->AddComponent<HorizontalLayoutGroup>();
            row->spacing = 5;
            row->childAlignment = TextAnchor::MiddleCenter;
            for (int c = 0; c < 3; ++c)
                cells.push_back(MakeRect("Cell", rows.back(), {0, 0}, {50, 40}));
        }
        engine.StepFrames(2, 0.016f);
    }

    // Every element's place and size.
    std::vector<float> Snapshot() const {
        std::vector<float> out;
        std::function<void(const Transform*)> walk = [&](const Transform* t) {
            if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
                Vector3 p = rt->localPosition();
                Vector2 s = rt->rect().size();
                out.insert(out.end(), {p.x, p.y, s.x, s.y});
            }
            for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
        };
        walk(content);
        return out;
    }
};

}  // namespace

// Each change an element can go through is laid out by the next frame exactly as a layout of
// every group would place it, and a frame with no change leaves everything where it was.
TEST(LayoutOnChangeTest, AFrameLaysOutWhatChangedAsAFullLayoutWould) {
    struct Case {
        const char* change;
        std::function<void(ListScene&)> apply;
        bool moves = true;  // false: the layout puts it back
    };
    const Case cases[] = {
        {"a cell resized",
         [](ListScene& s) {
             s.cells[4]->SetSizeDelta({80, 50});
         }},
        {"a cell switched off", [](ListScene& s) { s.cells[1]->gameObject()->SetActive(false); }},
        {"a row switched off", [](ListScene& s) { s.rows[0]->gameObject()->SetActive(false); }},
        {"a cell moved by hand",
         [](ListScene& s) {
             s.cells[2]->SetAnchoredPosition({7, 7});
         },
         false},
        {"a cell to another row", [](ListScene& s) { s.cells[0]->SetParent(s.rows[2], false); }},
        {"a row to the top", [](ListScene& s) { s.rows[2]->SetAsFirstSibling(); }},
        {"a cell destroyed", [](ListScene& s) { Object::Destroy(s.cells[3]->gameObject()); }},
        {"a cell added",
         [](ListScene& s) {
             MakeRect("New", s.rows[1], {0, 0}, {30, 30});
         }},
        {"the list narrowed",
         [](ListScene& s) {
             s.content->SetSizeDelta({300, 0});
         }},
        {"a row taller",
         [](ListScene& s) {
             s.rows[1]->SetSizeDelta({400, 90});
         }},
    };
    for (const Case& c : cases) {
        ListScene scene;
        std::vector<float> before = scene.Snapshot();
        scene.engine.Step(0.016f);
        EXPECT_EQ(before, scene.Snapshot()) << "an idle frame moved something";
        c.apply(scene);
        scene.engine.StepFrames(2, 0.016f);
        std::vector<float> framed = scene.Snapshot();
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(framed, scene.Snapshot()) << c.change;
        EXPECT_EQ(c.moves, before != framed) << c.change;
    }
}

// A copy of a shown element takes taps of its own, and switching the copy off leaves the
// original's in place.
TEST(LayoutOnChangeTest, ACopyOfAShownElementTakesTapsOfItsOwn) {
    Engine engine;
    UISystem& ui = engine.Get<UISystem>();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* original = MakeImage("Original", canvas->transform(), {-200, 0}, {100, 100});
    auto* copy = GameObject::Instantiate(original->gameObject(), canvas->transform());
    RectTransform::Of(*copy)->SetAnchoredPosition({200, 0});
    EXPECT_EQ(ui.Raycast(OnScreen({200, 0})), copy->GetComponent<Image>());
    copy->SetActive(false);
    EXPECT_EQ(ui.Raycast(OnScreen({200, 0})), nullptr);
    EXPECT_EQ(ui.Raycast(OnScreen({-200, 0})), original);
}
