/*
 * Checks that the draw list kept by UISystem matches an order worked out from scratch after each
 * of a series of changes. Walk collects the shown graphics and Expected sorts them by canvas,
 * while Drawn reads the system's own list; both results are turned into names and compared. All
 * the changes run in one scene and build on each other, so their sequence is part of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UITestScene.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::test;

// The draw list is kept between frames and sorted again only when something it depends on moved;
// after each change it must be what a fresh walk of the hierarchy gives.
namespace {

// Takes an object's own graphics before its children's, so a parent lies under its children and an
// earlier sibling under a later one. A graphic that is off is skipped, but the walk still goes on
// into its children.
void Walk(Transform* t, std::vector<Graphic*>& out) {
    for (const auto& c : t->gameObject()->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g && g->isActiveAndEnabled() && Canvas::IsShown(g->gameObject()))
            out.push_back(g);
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), out);
}

// Bottom first: a walk in hierarchy order, then camera canvases under overlays and the lower
// sorting order under the higher, the walk deciding among equals.
std::vector<std::string> Expected() {
    std::vector<Graphic*> walked;
    for (Scene* s : Engine::Current().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) Walk(root->transform(), walked);
    // The sort has to be stable: Home and the nested Inner both count as order 0 at first, and
    // only the walk puts D before E.
    std::stable_sort(walked.begin(), walked.end(), [](Graphic* a, Graphic* b) {
        bool ao = a->canvas()->eventCamera() == nullptr, bo = b->canvas()->eventCamera() == nullptr;
        // Holds when b is the overlay, so a camera canvas of order 20 still comes before an
        // overlay of order 0.
        if (ao != bo) return bo;
        return a->canvas()->effectiveSortingOrder() < b->canvas()->effectiveSortingOrder();
    });
    std::vector<std::string> names;
    for (Graphic* g : walked) names.push_back(g->gameObject()->name);
    return names;
}

// Names can stand for the elements as long as each image in the test has its own; two of one name
// could swap places unnoticed.
std::vector<std::string> Drawn(const UISystem& ui) {
    std::vector<std::string> names;
    for (Graphic* g : ui.DrawList()) names.push_back(g->gameObject()->name);
    return names;
}

}  // namespace

TEST(DrawOrderTest, TheKeptDrawListFollowsEveryChangeOfOrder) {
    Engine engine;
    UISystem& ui = engine.Get<UISystem>();
    Canvas* home = MakeCanvas("Home", 0);
    Image* a = MakeImage("A", home->transform(), {0, 0}, {10, 10});
    Image* b = MakeImage("B", home->transform(), {0, 0}, {10, 10});
    RectTransform* panel = MakeRect("Panel", home->transform(), {0, 0}, {100, 100});
    Image* c = MakeImage("C", panel, {0, 0}, {10, 10});
    MakeImage("D", panel, {0, 0}, {10, 10});
    Canvas* inner = MakeCanvas("Inner", 0, home->transform());
    MakeImage("E", inner->transform(), {0, 0}, {10, 10});
    Canvas* popup = MakeCanvas("Popup", 5);
    MakeImage("F", popup->transform(), {0, 0}, {10, 10});
    EXPECT_EQ(Drawn(ui), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Popup falls to -1 and later returns to 0, where it ties with Home and the order of the roots
    // decides; moving Home last then puts Popup's elements underneath.
    const Step steps[] = {
        {"a sibling moves first", [&] { b->transform()->SetAsFirstSibling(); }},
        {"an element changes parent", [&] { c->transform()->SetParent(popup->transform()); }},
        {"a canvas sorts lower", [&] { popup->sortingOrder = -1; }},
        {"a nested canvas sorts by itself",
         [&] {
             inner->overrideSorting = true;
             inner->sortingOrder = 10;
         }},
        {"an element is disabled", [&] { a->SetEnabled(false); }},
        {"and enabled again", [&] { a->SetEnabled(true); }},
        {"a branch is deactivated", [&] { panel->gameObject()->SetActive(false); }},
        {"canvases of one order", [&] { popup->sortingOrder = 0; }},
        {"a root moves last", [&] { home->transform()->SetAsLastSibling(); }},
        {"an element is made first among its siblings",
         [&] {
             MakeImage("G", popup->transform(), {0, 0}, {10, 10})->transform()->SetSiblingIndex(0);
         }},
        {"a canvas is disabled", [&] { popup->SetEnabled(false); }},
        {"a hidden canvas sorts higher", [&] { popup->sortingOrder = 20; }},
        {"and shows again", [&] { popup->SetEnabled(true); }},
        {"a canvas draws through a camera",
         [&] {
             // Popup still has order 20 here, yet must go under Home's 0 once it has a camera.
             popup->renderMode = RenderMode::ScreenSpaceCamera;
             popup->worldCamera = GameObject::Create("Camera")->AddComponent<Camera>();
         }},
        {"its camera goes", [&] { Object::Destroy(popup->worldCamera->gameObject()); }},
        {"a disabled canvas is put above elements",
         [&] { panel->gameObject()->AddComponent<Canvas>()->SetEnabled(false); }},
        {"the branch under it is activated", [&] { panel->gameObject()->SetActive(true); }},
        {"an element is destroyed", [&] { Object::Destroy(b->gameObject()); }},
    };
    for (const Step& step : steps) {
        // The result is dropped; the call makes sure a list exists before the change, so one that
        // is wrongly kept shows up below.
        Drawn(ui);  // the list kept from the frame before
        step.change();
        // Two of the steps destroy objects, which must be gone before the lists are compared.
        engine.FlushDestroyed();
        EXPECT_EQ(Drawn(ui), Expected()) << step.what;
    }
}
