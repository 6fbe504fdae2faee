// A canvas scaled with the screen: laid out in reference units, covering the real screen.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::test;

TEST(CanvasScalerTest, ScaleFactorKeepsWidthHeightOrABlend) {
    struct Case {
        float w, h, match, factor;
    };
    for (const Case& c : {
             Case{540, 960, 0, 0.5f},
             Case{540, 960, 1, 0.5f},
             Case{1080, 2400, 0, 1},             // a narrow phone keeping the width
             Case{1080, 2400, 1, 1.25f},         // ... or the height
             Case{1080, 2400, 0.5f, 1.118034f},  // ... or between, sqrt(1.25)
             Case{1536, 2048, 0, 1.4222222f},    // a tablet keeping the width
             Case{1080, 2400, 7, 1.25f},         // the match read within 0..1
             Case{1080, 2400, -1, 1},
         }) {
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.w, c.h), c.factor, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
    CanvasScaler flat;
    flat.referenceResolution = {0, 1920};
    EXPECT_EQ(flat.ScaleFactor(540, 960), 1) << "a reference without area scales nothing";
}

TEST(CanvasScalerTest, AHalfSizeScreenShowsTheReferenceCanvasAtHalfScale) {
    Engine engine;
    Screen::SetResolution(540, 960);
    Canvas* canvas = MakeCanvas("Page");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    auto* rt = RectTransform::Of(*canvas->gameObject());
    EXPECT_TRUE(Near(rt->sizeDelta(), {1080, 1920})) << "placed as the scaler comes";
    EXPECT_TRUE(Near(rt->localScale(), {0.5f, 0.5f, 0.5f}));

    // 300 units right of the centre is 150 pixels right of the screen's centre.
    Image* image = MakeImage("Badge", canvas->transform(), {300, 0}, {100, 100});
    UISystem& ui = engine.Get<UISystem>();
    EXPECT_EQ(ui.Raycast({420, 480}), image);
    EXPECT_EQ(ui.Raycast({390, 480}), nullptr) << "its left edge is at 395 pixels";

    // The window grows to the reference: one unit a pixel from the frame's layout on.
    Screen::SetResolution(1080, 1920);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Near(rt->sizeDelta(), {1080, 1920}));
    EXPECT_TRUE(Near(rt->localScale(), {1, 1, 1}));
    EXPECT_EQ(ui.Raycast({840, 960}), image);

    // Off: canvas units are pixels again, at once.
    Screen::SetResolution(540, 960);
    scaler->SetEnabled(false);
    EXPECT_TRUE(Near(rt->sizeDelta(), {540, 960}));
    EXPECT_TRUE(Near(rt->localScale(), {1, 1, 1}));
    EXPECT_EQ(ui.Raycast({570, 480}), image);
    EXPECT_EQ(ui.Raycast({420, 480}), nullptr);
}

TEST(CanvasScalerTest, ACameraCanvasStillFillsTheCameraView) {
    Engine engine;
    Screen::SetResolution(540, 960);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    Canvas* canvas = MakeCanvas("World page");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->gameObject()->AddComponent<CanvasScaler>();
    auto* rt = RectTransform::Of(*canvas->gameObject());
    EXPECT_TRUE(Near(rt->sizeDelta(), {1080, 1920}));
    auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[2].y - corners[0].y, 10, 1e-3f) << "the view's height in world units";
    EXPECT_NEAR(corners[2].x - corners[0].x, 5.625f, 1e-3f);
}
