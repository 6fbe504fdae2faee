#pragma once
// Carousels of five items on a world canvas at a hundredth of a world unit a canvas unit (as the
// levels lay them out), under the gesture scene. Each carousel's viewport is 5 x 1 world units;
// its content lays the items out side by side, 100 canvas units (1 world unit) apart, the middle
// one on the viewport's origin.

#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/mechanics/CenterScrollViewItem.h"
#include "game/mechanics/Node.h"

namespace test {

// A node that counts its runs.
class CountingNode : public Node {
public:
    int runs = 0;

protected:
    engine::Task<> OnRunning(engine::CancellationToken) override {
        ++runs;
        return engine::Task<>::Completed();
    }
};

// A carousel of items named by `names` under a world canvas, its viewport centred at world
// (0, y) when the canvas stands at the origin.
inline CenterScrollViewItem* MakeCarousel(engine::Transform* canvas, const std::string& name,
                                          const std::vector<std::string>& names, float y = 0) {
    auto* view = engine::RectTransform::Of(*engine::GameObject::Create(name, canvas));
    view->SetSizeDelta({500, 100});
    view->SetAnchoredPosition({0, 100 * y});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    auto* content = engine::RectTransform::Of(*engine::GameObject::Create("Content", view));
    content->SetSizeDelta({100 * static_cast<float>(names.size()), 100});
    scroll->content = content;
    scroll->viewport = view;
    for (const std::string& item : names) {
        auto* rt = engine::RectTransform::Of(*engine::GameObject::Create(item, content));
        rt->SetSizeDelta({100, 100});
    }
    content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>()->SetLayout();
    auto* carousel = view->gameObject()->AddComponent<CenterScrollViewItem>();
    carousel->scrollRect = scroll;
    carousel->scrollDurationPerDiff = 0.1f;
    return carousel;
}

// A world canvas at a hundredth of a world unit a canvas unit.
inline engine::GameObject* MakeWorldCanvas() {
    engine::GameObject* go = engine::GameObject::Create("Canvas");
    // Made a world canvas before it wakes, so it is never placed over the screen.
    go->SetActive(false);
    go->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    go->SetActive(true);
    return go;
}

class CarouselTest : public GestureTest {
public:
    CarouselTest() : canvasObject(MakeWorldCanvas()) {}

    CenterScrollViewItem* Carousel(const std::string& name, const std::vector<std::string>& names,
                                   float y = 0) {
        return MakeCarousel(canvasObject->transform(), name, names, y);
    }

    static std::vector<std::string> Order(const CenterScrollViewItem& c) {
        std::vector<std::string> out;
        engine::Transform& content = *c.scrollRect->content;
        for (int i = 0; i < content.childCount(); ++i)
            out.push_back(content.GetChild(i)->gameObject()->name);
        return out;
    }
    // The world x of the carousel's middle item from the viewport's origin.
    static float MiddleX(const CenterScrollViewItem& c) {
        engine::Transform& content = *c.scrollRect->content;
        return content.GetChild(content.childCount() / 2)->position().x -
               c.scrollRect->viewport->position().x;
    }

    // Plays a move to its end.
    void Finish(engine::Task<>& move) {
        for (int i = 0; i < 60 && !move.IsCompleted(); ++i) Step();
        ASSERT_TRUE(move.IsCompleted());
        move.GetResult();
    }

    engine::GameObject* canvasObject = nullptr;
};

}  // namespace test
