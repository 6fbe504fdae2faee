#pragma once
// Small interface scenes for the tests: a canvas over the default 1080 x 1920 screen and elements
// placed on it by centre and size in canvas pixels (the centre of the screen is (0, 0)).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                          Transform* parent = nullptr) {
    auto* c = GameObject::Create(name, parent)->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    Canvas::ForceUpdateCanvases();
    return c;
}

inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 centre,
                               Vector2 size) {
    auto* rt = RectTransform::Of(*GameObject::Create(name, parent));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
    return MakeRect(name, parent, centre, size)->gameObject()->AddComponent<Image>();
}

// A button with its image, counting its clicks.
struct TestButton {
    Button* button;
    Image* image;
    int clicks = 0;
};

inline void MakeButton(TestButton& out, const std::string& name, Transform* parent, Vector2 centre,
                       Vector2 size = {100, 100}) {
    out.image = MakeImage(name, parent, centre, size);
    out.button = out.image->gameObject()->AddComponent<Button>();
    out.button->onClick.AddListener([&out] { ++out.clicks; });
}

inline ::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
        std::fabs(a.z - b.z) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}
inline ::testing::AssertionResult Near(Vector2 a, Vector2 b) {
    return Near(Vector3(a.x, a.y, 0), Vector3(b.x, b.y, 0));
}

// Screen point of a canvas point (the default overlay canvas).
inline Vector2 OnScreen(Vector2 canvasPoint) {
    return {540 + canvasPoint.x, 960 + canvasPoint.y};
}

}  // namespace engine::test
