#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

using namespace engine;
using namespace engine::test;

TEST(UIFileTest, APopupIsReadFromAFileWithItsRectanglesAndWiredButton) {
    Engine engine;
    RegisterUITypes();
    engine.Get<AssetDatabase>().SetRoot("tests/engine/ui/data");
    auto prefab = engine.Get<AssetDatabase>().LoadPrefab("Popup.json");
    GameObject* popup = GameObject::Instantiate(prefab.get());

    auto* panel = dynamic_cast<RectTransform*>(popup->transform()->Find("Panel"));
    ASSERT_NE(panel, nullptr);
    // The panel's upper-left corner is 100 px right of and 200 px below the screen's.
    EXPECT_TRUE(Near(panel->GetWorldCorners()[1], {100, 1920 - 200, 0}));
    auto* image = panel->gameObject()->GetComponent<Image>();
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 1);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);

    // The close button sits at the panel's centre.
    EXPECT_TRUE(engine.Get<UISystem>().TapAt({100 + 150, 1920 - 200 - 75}));
    EXPECT_FALSE(popup->activeSelf());
}
