/*
 * Checks the physics queries from the outside: picks with a ray into the screen, rays within the
 * plane, and point lookups. The cases build boxes through a helper, run a query and compare the
 * names, order and distances of the hits. Many then change an object and query again, which tests
 * that the world follows enabling, layers, transforms and sizes. Some changes must show at once,
 * while destroying an object is checked only after an engine step.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"

using namespace engine;

namespace {

// A layer number; the queries want a mask, so it is passed as 1 << kTap.
constexpr int kTap = 9;

// The finger pick's ray: straight into the screen from depth -1, two units long.
Ray PickRay(float x, float y) {
    // The ray carries no length of its own. The callers pass 2, which covers depths -1 to 1 with
    // both ends included.
    return Ray({x, y, -1}, {0, 0, 1});
}

// Layer and place are set before the collider is added, but the size only afterwards, so a size
// other than the default is already a change to a live collider.
BoxCollider2D* Box(const std::string& name, const Vector3& position, const Vector2& size = {1, 1},
                   int layer = kTap) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    return box;
}

// Keeps the order of the hits, so a comparison checks the sorting too. Only the first n entries
// are read, since those past the count hold no result of the query.
std::vector<std::string> Names(std::span<const RaycastHit2D> hits, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(hits[i].collider->gameObject()->name);
    return out;
}

}  // namespace

TEST(RayIntersectionTest, NearestFirstWithinTheLengthOnly) {
    Engine engine;
    // This one lies behind the ray's start at -1, and too-far just beyond its end at 1.
    Box("too-near", {0, 0, -1.5f});
    Box("front", {0, 0, -1});
    Box("middle", {0, 0, 0.25f});
    Box("back", {0, 0, 1});
    Box("too-far", {0, 0, 1.01f});
    Box("aside", {5, 0, 0});
    std::array<RaycastHit2D, 10> hits;
    int n = Physics2D::GetRayIntersectionNonAlloc(PickRay(0.2f, 0.3f), 2.0f, hits, 1 << kTap);
    EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"front", "middle", "back"}));
    // From depth -1 to 0.25 is 1.25, which is 0.625 of the length 2.
    EXPECT_FLOAT_EQ(hits[1].distance, 1.25f);
    EXPECT_FLOAT_EQ(hits[1].fraction, 0.625f);
    EXPECT_EQ(hits[1].point, Vector2(0.2f, 0.3f));
    EXPECT_FALSE(hits[3]) << "entries past the count are left alone";

    EXPECT_EQ(Physics2D::GetRayIntersection(PickRay(0.2f, 0.3f), 2.0f, 1 << kTap)
                  .collider->gameObject()
                  ->name,
              "front");
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(PickRay(0, 0), 2.0f, hits, 1 << 3), 0);
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(Ray({0, 0, 0}, {1, 0, 0}), 9.0f, hits), 0)
        << "a ray along the plane meets no 2D collider";
}

TEST(RayIntersectionTest, BufferSizeCapsTheHitsAndKeepsTheNearest) {
    Engine engine;
    // The depths go 0.8, 0.4, 0, -0.4, -0.8, so the last one made is the nearest. A query that
    // stopped once its buffer was full could return b0 and b1 instead.
    for (int i = 0; i < 5; ++i) Box("b" + std::to_string(i), {0, 0, 0.8f - 0.4f * i});
    std::array<RaycastHit2D, 2> hits;
    int n = Physics2D::GetRayIntersectionNonAlloc(PickRay(0, 0), 2.0f, hits, 1 << kTap);
    EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"b4", "b3"}));
}

TEST(RayIntersectionTest, ColliderExactlyOnTheBoundsEdgeIsHit) {
    Engine engine;
    // Covers 0 to 2 on both axes; the points below are two corners and the middles of two sides.
    BoxCollider2D* box = Box("edge", {1, 1, 0}, {2, 2});
    std::array<RaycastHit2D, 4> hits;
    for (Vector2 p : {Vector2(2, 1), Vector2(0, 0), Vector2(2, 2), Vector2(1, 0)}) {
        // The pick has to agree with the collider's own bounds about the edge.
        ASSERT_TRUE(box->bounds().Contains(Vector3(p, 0)));
        EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(PickRay(p.x, p.y), 2.0f, hits, 1 << kTap),
                  1)
            << p.x << ", " << p.y;
    }
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(PickRay(2.0001f, 1), 2.0f, hits, 1 << kTap), 0);
}

TEST(RayIntersectionTest, SameDepthGoesToTheColliderEnabledLast) {
    Engine engine;
    BoxCollider2D* a = Box("a", {0, 0, 0});
    Box("b", {0, 0, 0});
    std::array<RaycastHit2D, 4> hits;
    int n = Physics2D::GetRayIntersectionNonAlloc(PickRay(0, 0), 2.0f, hits, 1 << kTap);
    EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"b", "a"}));
    // Disabling and enabling again moves a to the end of the order, which puts it ahead of b at
    // equal depth.
    a->SetEnabled(false);
    a->SetEnabled(true);
    n = Physics2D::GetRayIntersectionNonAlloc(PickRay(0, 0), 2.0f, hits, 1 << kTap);
    EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"a", "b"}));
}

TEST(RayIntersectionTest, OnlyEnabledCollidersOfActiveObjectsOnTheMask) {
    Engine engine;
    BoxCollider2D* blocker = Box("blocker", {0, 0, -0.5f});
    BoxCollider2D* own = Box("own", {0, 0, 0});
    // The nearest of the three, so it would come first if the mask were ignored.
    Box("other-layer", {0, 0, -0.8f}, {1, 1}, 4);
    std::array<RaycastHit2D, 4> hits;
    auto first = [&] {
        int n = Physics2D::GetRayIntersectionNonAlloc(PickRay(0, 0), 2.0f, hits, 1 << kTap);
        return n > 0 ? hits[0].collider->gameObject()->name : std::string("none");
    };
    EXPECT_EQ(first(), "blocker");
    blocker->SetEnabled(false);
    EXPECT_EQ(first(), "own") << "a disabled collider neither picks nor hides what is behind it";
    blocker->SetEnabled(true);
    blocker->gameObject()->SetActive(false);
    EXPECT_EQ(first(), "own");
    Object::Destroy(own->gameObject());
    // The destroyed object is looked for only after a frame has run.
    engine.Step(0.016f);
    EXPECT_EQ(first(), "none");
    // Only other-layer is left: the blocker's object is inactive and own is destroyed.
    EXPECT_EQ(engine.Get<PhysicsWorld2D>().colliderCount(), 1u);

    GameObject* copy = GameObject::Instantiate(blocker->gameObject());
    // The copy is taken from an inactive object, so it has to be activated before it can be
    // picked. The original stays inactive, which makes two colliders with other-layer.
    copy->SetActive(true);
    EXPECT_EQ(first(), "blocker") << "the copy registers on its own";
    EXPECT_EQ(engine.Get<PhysicsWorld2D>().colliderCount(), 2u);
}

TEST(RayIntersectionTest, ChangingLayerTakesEffect) {
    Engine engine;
    BoxCollider2D* box = Box("mover", {0, 0, 0});
    std::array<RaycastHit2D, 2> hits;
    box->gameObject()->SetLayer(4);
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(PickRay(0, 0), 2.0f, hits, 1 << kTap), 0)
        << "off the mask at once";
    engine.Step(0.016f);
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(PickRay(0, 0), 2.0f, hits, 1 << 4), 1)
        << "on the new layer's list from the next frame";
}

TEST(Raycast2DTest, FirstAlongTheDirectionAndPointQueries) {
    Engine engine;
    // Spans x 2 to 4, and far spans 7 to 9, with a gap between them.
    Box("near", {3, 0, 0}, {2, 2}, 0);
    Box("far", {8, 0, 0}, {2, 2}, 0);
    auto* circle = GameObject::Create("circle")->AddComponent<CircleCollider2D>();
    circle->transform()->SetPosition({0, 5, 0});

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "near");
    EXPECT_FLOAT_EQ(hit.distance, 2);
    EXPECT_EQ(hit.point, Vector2(2, 0));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.5f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));

    // The direction has length 2, yet the distance is in world units: the circle's centre at 5
    // less its default radius of 0.5 gives 4.5.
    RaycastHit2D up = Physics2D::Raycast({0, 0}, {0, 2});
    ASSERT_TRUE(up);
    EXPECT_FLOAT_EQ(up.distance, 4.5f);
    EXPECT_EQ(up.collider.get(), circle);

    // The start is already inside far, so it is hit at distance 0.
    RaycastHit2D inside = Physics2D::Raycast({8.5f, 0}, {1, 0});
    EXPECT_EQ(inside.collider->gameObject()->name, "far");
    EXPECT_FLOAT_EQ(inside.distance, 0);

    // A zero direction makes the cast a test of its start point: (8, 1) lies on far's top edge,
    // (6, 0) in the gap.
    EXPECT_EQ(Physics2D::Raycast({8, 1}, Vector2::zero()).collider->gameObject()->name, "far");
    EXPECT_FALSE(Physics2D::Raycast({6, 0}, Vector2::zero()));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0})->gameObject()->name, "near");
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, 1 << kTap), nullptr);
}

TEST(Raycast2DTest, TurnedBoxesAreCastAsTheirOutline) {
    Engine engine;
    BoxCollider2D* box = Box("diamond", {5, 0, 0}, {2, 2}, 0);
    box->transform()->SetEulerAngles({0, 0, 45});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    // The turn points a corner at the ray, 1.414 before the centre at 5. Casting against the
    // unturned box would give 4.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-5f);
    EXPECT_TRUE(Physics2D::Raycast({0, 1.3f}, {1, 0})) << "clips the top corner";
    EXPECT_FALSE(Physics2D::Raycast({0, 1.5f}, {1, 0}));
}

TEST(QueryTest, APickSeesEveryMoveTurnReparentAndResizeSinceTheLastOne) {
    Engine engine;
    std::array<RaycastHit2D, 4> hits;
    auto pick = [&](float x, float y) {
        return Physics2D::GetRayIntersectionNonAlloc(PickRay(x, y), 2.0f, hits, 1 << kTap);
    };
    BoxCollider2D* box = Box("box", {0, 0, 0});
    // Queries before the changes, so that the later picks cannot pass on a box worked out for the
    // first time.
    EXPECT_EQ(pick(0, 0), 1);
    box->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(pick(0, 0), 0) << "moved away";
    EXPECT_EQ(pick(5, 0), 1);
    box->transform()->SetLocalScale({4, 1, 1});
    // Four times as wide, the box covers x 3 to 7.
    EXPECT_EQ(pick(6.5f, 0), 1) << "scaled";
    box->size = {2, 1};
    // Width 2 times scale 4 makes 8, so it now covers x 1 to 9.
    EXPECT_EQ(pick(8.5f, 0), 1) << "resized without touching the transform";
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    // The long side now runs along y, leaving x 4.5 to 5.5.
    EXPECT_EQ(pick(8.5f, 0), 0) << "turned";
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({0, 0, 5});
    // With false the local place (5, 0, 0) is kept, so the box ends up at depth 5, past the ray's
    // end at 1.
    box->transform()->SetParent(holder->transform(), false);
    EXPECT_EQ(pick(5, 0), 0) << "out of reach in depth under its new parent";
}
