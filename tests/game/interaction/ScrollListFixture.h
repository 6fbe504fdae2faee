#pragma once
// A sideways-scrolling list of six things on a camera canvas under the gesture scene: the list's
// picture is 6 x 2 world units at (0, -3), its content 12 units wide, so things 0 to 2 show at
// x = -2, 0 and 2 and the rest lie beyond the list's right edge. One canvas unit is one screen
// pixel and 0.01 world units. The list stays out of the over-the-interface test, as a level sets
// it; the things take no taps of their own.

#include <array>
#include <string>

#include "GestureFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

namespace test {

class ScrollListTest : public GestureTest {
public:
    static constexpr int kDraggable = 8;

    ScrollListTest() {
        engine::LayerMask::SetLayerName(kDraggable, "Draggable");
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = engine::Camera::main();
        canvas->planeDistance = 10;
        engine::Canvas::ForceUpdateCanvases();
        list = Picture("List", canvas->transform(), {0, -300}, {600, 200});
        list->countsAsOverInterface = false;
        list->gameObject()->AddComponent<engine::Mask>();
        scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        content =
            engine::RectTransform::Of(*engine::GameObject::Create("Content", list->transform()));
        content->SetSizeDelta({1200, 200});
        content->SetAnchoredPosition({300, 0});
        scroll->content = content;
        for (size_t i = 0; i < things.size(); ++i) {
            things[i] = Picture("Thing" + std::to_string(i), content,
                                {-500 + 200 * static_cast<float>(i), 0}, {100, 100});
            things[i]->raycastTarget = false;
            auto* box = things[i]->gameObject()->AddComponent<engine::BoxCollider2D>();
            box->size = {100, 100};
            things[i]->gameObject()->SetLayer(kDraggable);
        }
        // The interface's own test, in place of the gesture scene's band at the top.
        engine::Touch::Current().SetGuiTest([](const engine::Vector2& p) {
            return engine::UISystem::Current().IsPointerOverUI(p);
        });
    }

    static engine::Image* Picture(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 centre, engine::Vector2 size) {
        auto* rt = engine::RectTransform::Of(*engine::GameObject::Create(name, parent));
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt->gameObject()->AddComponent<engine::Image>();
    }
    engine::BoxCollider2D* ColliderOf(size_t i) const {
        return things[i]->gameObject()->GetComponent<engine::BoxCollider2D>();
    }
    engine::RectTransform* RectOf(size_t i) const { return things[i]->rectTransform(); }
    engine::Vector3 WorldOf(size_t i) const { return RectOf(i)->position(); }

    engine::Canvas* canvas = nullptr;
    engine::Image* list = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::array<engine::Image*, 6> things{};
};

}  // namespace test
