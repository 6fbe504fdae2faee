#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/PrefabReader.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"

using namespace engine;

TEST(GraphicsFromFileTest, ComponentsAndSpritesLoadFromPrefabs) {
    RegisterGraphicsTypes();
    Engine engine;
    auto root = std::filesystem::temp_directory_path() / "graphics_from_file";
    std::filesystem::create_directories(root);
    Texture2D tex(4, 2);
    tex.SetPixel(3, 1, Color::red());
    tex.SavePNG((root / "dot.png").string());
    AssetDatabase::Current().SetRoot(root.string());

    auto prefab =
        PrefabReader::PrefabFromText(R"({"objects": [{"id": 1, "name": "Scene", "components": [
        {"type": "Camera", "fields": {"orthographicSize": 6.25, "transparencySortAxis": [0, 1, 0]}},
        {"type": "SpriteRenderer", "fields": {"sprite": "dot.png", "color": [1, 0.5, 0],
                                              "flipX": true, "sortingLayerID": 1, "sortingOrder": 4}},
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 2, 0]], "startWidth": 0.2,
                                            "numCapVertices": 90, "loop": true}}]}]})",
                                     "scene.json", &AssetDatabase::Current());
    GameObject* go = GameObject::Instantiate(prefab.get());
    std::filesystem::remove_all(root);

    auto* cam = go->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.25f);
    EXPECT_EQ(cam->transparencySortAxis, Vector3(0, 1, 0));
    auto* sr = go->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->size(), Vector2(0.04f, 0.02f));
    EXPECT_EQ(sr->sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sr->sprite->texture()->GetPixel(3, 1), Color::red());
    EXPECT_EQ(sr->color, Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(sr->flipX);
    EXPECT_EQ(sr->sortingLayerName(), "Interactable");
    EXPECT_EQ(sr->sortingOrder, 4);
    auto* line = go->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 0));
    EXPECT_EQ(line->numCapVertices, 90);
    EXPECT_TRUE(line->loop);
}
