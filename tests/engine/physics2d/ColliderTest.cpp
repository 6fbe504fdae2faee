/*
 * Checks what colliders say about themselves, their world bounds and whether a point is inside, as
 * their objects are moved, scaled, turned and parented, and then the table of layer names. The
 * fields are set straight on the collider and the answers read back at once, with no frame in
 * between. The engine is declared first in each case, so it outlives the use of the objects made
 * after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/PolygonCollider2D.h"

using namespace engine;

namespace {

// Places the object before adding the collider. The pointer returned is only borrowed; the cases
// do not delete it.
template <class T>
T* Make(const Vector3& position) {
    GameObject* go = GameObject::Create("c");
    go->transform()->SetPosition(position);
    return go->AddComponent<T>();
}

}  // namespace

TEST(ColliderTest, BoxBoundsLieAtTheObjectsDepthAndCountTheirEdges) {
    Engine engine;
    auto* box = Make<BoxCollider2D>({1, 2, 0.5f});
    box->size = {2, 4};
    box->offset = {1, 0};
    Bounds b = box->bounds();
    // The offset moves the centre from x 1 to 2, and half of the size gives the extents, so the
    // box covers x 1 to 3 and y 0 to 4.
    EXPECT_EQ(b.center, Vector3(2, 2, 0.5f));
    EXPECT_EQ(b.extents, Vector3(1, 2, 0));
    struct Case {
        Vector2 p;
        bool inside;
    } cases[] = {
        {{3, 4}, true}, {{1, 0}, true},       {{3, 2}, true},  // corners and an edge
        {{2, 2}, true}, {{3.001f, 2}, false}, {{2, -0.001f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box->OverlapPoint(c.p), c.inside) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(b.Contains(Vector3(c.p, 0.5f)), c.inside) << c.p.x << ", " << c.p.y;
    }
    EXPECT_FALSE(b.Contains({2, 2, 0.6f})) << "z extent 0";

    box->transform()->SetLocalScale({-2, 1, 1});
    EXPECT_EQ(box->bounds().center, Vector3(-1, 2, 0.5f)) << "a mirrored object mirrors the offset";
    // The negative scale turns the offset 1 into -2, but the extents stay positive: 2 * 2 / 2 = 2.
    EXPECT_EQ(box->bounds().extents, Vector3(2, 2, 0));
}

TEST(ColliderTest, TurnedBoxesAndChildren) {
    Engine engine;
    auto* box = Make<BoxCollider2D>({0, 0, 0});
    box->size = {2, 2};
    box->transform()->SetEulerAngles({0, 0, 45});
    Bounds b = box->bounds();
    // The corner at (1, 1) lies the square root of 2 from the centre, and the turn puts it on the
    // x axis.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_TRUE(box->OverlapPoint({0, 1.4f}));
    EXPECT_FALSE(box->OverlapPoint({0.9f, 0.9f})) << "inside the bounds, outside the turned box";

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 1});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    auto* inChild = child->AddComponent<BoxCollider2D>();
    // The parent's scale applies to the child's local place and to its default size of 1: 10 + 2 *
    // 1 = 12, and half of 2 is 1.
    EXPECT_EQ(inChild->bounds().center, Vector3(12, 0, 1));
    EXPECT_EQ(inChild->bounds().extents, Vector3(1, 1, 0));
}

TEST(ColliderTest, CirclesAndPolygons) {
    Engine engine;
    auto* circle = Make<CircleCollider2D>({0, 0, 0});
    circle->radius = 1;
    circle->transform()->SetLocalScale({1, 3, 1});
    EXPECT_EQ(circle->bounds().extents, Vector3(3, 3, 0)) << "round, by the larger scale";
    EXPECT_TRUE(circle->OverlapPoint({3, 0}));
    // About 3.11 from the centre, so outside the radius of 3 though within the square bounds.
    EXPECT_FALSE(circle->OverlapPoint({2.2f, 2.2f}));

    // An L: the notch at the top right is outside.
    auto* poly = Make<PolygonCollider2D>({0, 0, 0});
    poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 1})) << "an edge is inside";
    EXPECT_TRUE(poly->OverlapPoint({2, 0})) << "so is a corner";
    EXPECT_EQ(poly->bounds().max(), Vector3(2, 2, 0));
    // Two points enclose no area, so even (1, 0), on the line between them, is outside.
    poly->points.resize(2);
    EXPECT_FALSE(poly->OverlapPoint({1, 0}));
}

TEST(LayerMaskTest, NamesNumbersAndMasks) {
    Engine engine;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Draggable"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    const char* game[] = {"Draggable", "Tap", "Hold", "Cart"};
    // Names layers 8 to 11, so Tap is 9 and Cart 11 in the masks below.
    for (int i = 0; i < 4; ++i) LayerMask::SetLayerName(8 + i, game[i]);
    EXPECT_EQ(LayerMask::NameToLayer("Hold"), 10);
    EXPECT_EQ(LayerMask::LayerToName(11), "Cart");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Tap", "Cart"), (1 << 9) | (1 << 11));
    LogCapture log;
    // An unknown name adds no bit and logs a warning; the capture has to exist before this call to
    // count it.
    EXPECT_EQ(LayerMask::GetMask("Tap", "Tapp"), 1 << 9);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Tapp"), 1);
    EXPECT_THROW(LayerMask::SetLayerName(32, "x"), std::out_of_range);
    // Drops the names set above but keeps the built-in ones.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Tap"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
}
