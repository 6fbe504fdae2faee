/*
 * Reads a prefab with two colliders from JSON text and checks that they take part in queries only
 * once the prefab is instantiated, with their fields and enabled state kept.
 */
#include <gtest/gtest.h>

#include "engine/assets/PrefabReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/PolygonCollider2D.h"

using namespace engine;

TEST(Physics2DFromFileTest, CollidersLoadFromPrefabsAndJoinTheWorldWhenCopiedIn) {
    // The types are registered before the text that names them is read.
    RegisterPhysics2DTypes();
    Engine engine;
    auto prefab = PrefabReader::PrefabFromText(R"({"objects": [
        {"id": 1, "name": "Item", "layer": 8, "components": [
            {"type": "BoxCollider2D", "fields": {"size": [2, 1], "offset": [1, 0]}},
            {"type": "PolygonCollider2D", "enabled": false,
             "fields": {"points": [[0, 0], [1, 0], [0, 1]]}}]}]})",
                                               "item.json");
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}, 1 << 8), nullptr) << "a prefab is in no scene";
    GameObject* go = GameObject::Instantiate(prefab.get());
    auto* box = go->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, Vector2(2, 1));
    // The box covers x 0 to 2, so 1.5 is inside only if the offset was read: without it the box
    // would end at 1.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}, 1 << 8), box);
    auto* poly = go->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(poly->points.size(), 3u);
    EXPECT_FALSE(poly->enabled());
}
