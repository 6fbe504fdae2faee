// The world keeps each collider's box and refreshes it only when told of a change; these cases
// are the ways it could miss one.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"

using namespace engine;

namespace {

constexpr int kTap = 9;

// How many colliders of the mask a pick straight into the screen at (x, y) finds.
int Pick(float x, float y, int mask = 1 << kTap) {
    // The buffer caps the answer: more than eight colliders would still count as 8.
    std::array<RaycastHit2D, 8> hits;
    return Physics2D::GetRayIntersectionNonAlloc(Ray({x, y, -1}, {0, 0, 1}), 2.0f, hits, mask);
}

// An object without a collider, used to carry others.
GameObject* Holder(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent);
}

// The position is local, so under a parent it is an offset from that parent. The size stays at the
// default of 1 by 1.
BoxCollider2D* Box(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(kTap);
    go->transform()->SetLocalPosition(position);
    return go->AddComponent<BoxCollider2D>();
}

// A transform of a kind of its own, to replace an object's plain one.
class OwnTransform : public Transform {};

}  // namespace

TEST(WorldBoxesTest, AncestorsMovesTurnsAndReparentsReachTheBoxesBelow) {
    Engine engine;
    GameObject* top = Holder("top");
    GameObject* middle = Holder("middle", top->transform());
    BoxCollider2D* box = Box("box", {0, 0, 0}, middle->transform());
    // This first pick makes the world work out the box, so the later ones depend on the changes
    // being reported.
    ASSERT_EQ(Pick(0, 0), 1);

    top->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(Pick(0, 0), 0) << "the grandparent moved";
    EXPECT_EQ(Pick(5, 0), 1);
    middle->transform()->SetLocalScale({4, 1, 1});
    // The middle object sits at x 5, and a width of 4 covers x 3 to 7.
    EXPECT_EQ(Pick(6.5f, 0), 1) << "the parent scaled";
    middle->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Pick(6.5f, 0), 0) << "the parent turned";
    // After the quarter turn the box is 1 wide and 4 high, covering y -2 to 2.
    EXPECT_EQ(Pick(5, 1.5f), 1);

    // Moved twice between two picks, the second move still counts.
    top->transform()->SetPosition({0, 0, 0});
    // The centre is now at y 3 and the box covers y 1 to 5. A world that stopped listening after
    // the first of two moves would still have it around y 0 and miss 4.5.
    top->transform()->SetPosition({0, 3, 0});
    EXPECT_EQ(Pick(0, 4.5f), 1);

    GameObject* other = Holder("other");
    other->transform()->SetPosition({-5, 0, 0});
    // With false the local place (0, 0, 0) is kept, so the box jumps to its new parent at x -5.
    box->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(Pick(-5, 0), 1) << "under its new parent";
    top->transform()->SetPosition({9, 9, 0});
    EXPECT_EQ(Pick(-5, 0), 1) << "the old parent no longer carries it";
    other->transform()->SetPosition({-8, 0, 0});
    EXPECT_EQ(Pick(-8, 0), 1) << "the new one does";
    EXPECT_EQ(Pick(-5, 0), 0);

    // Adding a transform replaces the plain one, so transform() is asked for again after this; a
    // pointer kept from before would name the old one.
    other->AddComponent<OwnTransform>();
    other->transform()->SetPosition({-2, 0, 0});
    EXPECT_EQ(Pick(-2, 0), 1) << "a parent whose transform was replaced still carries it";
    box->gameObject()->AddComponent<OwnTransform>();
    // Still a child of other at x -2, the box comes to (-2, 2), which shows that the replacement
    // kept its parent.
    box->transform()->SetLocalPosition({0, 2, 0});
    EXPECT_EQ(Pick(-2, 2), 1) << "its own transform replaced";
}

TEST(WorldBoxesTest, SettingTheLayerRefilesAtOnce) {
    Engine engine;
    BoxCollider2D* box = Box("box", {0, 0, 0});
    // A second collider on the same object, so a layer change has two entries to move.
    box->gameObject()->AddComponent<CircleCollider2D>();
    ASSERT_EQ(Pick(0, 0), 2);
    box->gameObject()->SetLayer(4);
    EXPECT_EQ(Pick(0, 0), 0);
    EXPECT_EQ(Pick(0, 0, 1 << 4), 2) << "both colliders, before any frame";
    // Either collider may be the answer, so the objects are compared.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 4)->gameObject(), box->gameObject());

    box->SetEnabled(false);
    // The box is disabled while the layer changes, so it must take the layer from its object when
    // it is enabled again.
    box->gameObject()->SetLayer(kTap);
    box->SetEnabled(true);
    EXPECT_EQ(Pick(0, 0), 2) << "a collider enabled after the change joins the new layer";
    engine.Step(0.016f);
    // The frame must neither file the colliders twice nor bring back entries on layer 4.
    EXPECT_EQ(Pick(0, 0), 2);
    EXPECT_EQ(Pick(0, 0, 1 << 4), 0);
}

// Runs the same steps for several kinds of shape change. The collider comes from a function
// because it must be made after the engine of its own round, and nowInside is a point that only
// the change brings inside.
TEST(WorldBoxesTest, ShapeChangesAreSeenByTheNextQuery) {
    struct Case {
        const char* what;
        std::function<Collider2D*()> make;
        std::function<void(Collider2D&)> change;
        Vector2 nowInside;
    };
    const Case cases[] = {
        {"box size",
         [] {
             return Box("b", {0, 0, 0});
         },
         [](Collider2D& c) {
             // Width 4 covers x -2 to 2, which takes in 1.5; the default width ends at 0.5.
             static_cast<BoxCollider2D&>(c).size = {4, 1};
         },
         {1.5f, 0}},
        {"box offset",
         [] {
             return Box("b", {0, 0, 0});
         },
         [](Collider2D& c) {
             c.offset = {3, 0};
         },
         {3, 0}},
        {"circle radius",
         [] {
             auto* go = GameObject::Create("c");
             go->SetLayer(kTap);
             return go->AddComponent<CircleCollider2D>();
         },
         [](Collider2D& c) { static_cast<CircleCollider2D&>(c).radius = 2; },
         {1.5f, 0}},
    };
    for (const Case& k : cases) {
        Engine engine;
        Collider2D* c = k.make();
        // The miss proves that the point starts outside, and makes the world store the old box
        // before the change.
        ASSERT_EQ(Pick(k.nowInside.x, k.nowInside.y), 0) << k.what;
        k.change(*c);
        EXPECT_EQ(Pick(k.nowInside.x, k.nowInside.y), 1) << k.what;
        EXPECT_EQ(Physics2D::OverlapPoint(k.nowInside, 1 << kTap), c) << k.what;

        // A copy's fields are its own: changing them moves the copy's box, not the original's.
        GameObject* copy = GameObject::Instantiate(c->gameObject());
        // Ten units up, so that picks on the copy and on the original cannot meet each other.
        copy->transform()->SetPosition({0, 10, 0});
        auto* copied = copy->GetComponent<Collider2D>();
        ASSERT_EQ(Pick(k.nowInside.x, 10 + k.nowInside.y), 1) << k.what;
        // Moves the copy's shape out of reach while its transform stays put, so the change has to
        // be seen through the field alone.
        copied->offset = {-20, 0};
        EXPECT_EQ(Pick(k.nowInside.x, 10 + k.nowInside.y), 0) << k.what;
        EXPECT_EQ(Pick(k.nowInside.x, k.nowInside.y), 1) << k.what;
    }
}

TEST(WorldBoxesTest, CollidersLeavingBetweenAChangeAndTheQuery) {
    Engine engine;
    BoxCollider2D* a = Box("a", {0, 0, 0});
    BoxCollider2D* b = Box("b", {2, 0, 0});
    BoxCollider2D* c = Box("c", {4, 0, 0});
    ASSERT_EQ(Pick(2, 0), 1);
    // Every box out of date, then one leaves before the query that would refresh it.
    for (BoxCollider2D* box : {a, b, c}) box->transform()->Translate({0, 5, 0});
    // Takes a away while all three boxes await a refresh; the other two must still be brought up
    // to date, and a must not come back.
    a->SetEnabled(false);
    EXPECT_EQ(Pick(0, 5), 0);
    EXPECT_EQ(Pick(2, 5), 1);
    EXPECT_EQ(Pick(4, 5), 1);
    a->SetEnabled(true);
    EXPECT_EQ(Pick(0, 5), 1) << "back where it was moved to";

    for (BoxCollider2D* box : {a, b, c}) box->transform()->Translate({0, 5, 0});
    b->gameObject()->SetActive(false);
    Object::Destroy(c->gameObject());
    // A move after Destroy but before the frame: the object can still be reached, and its change
    // must not bring it back at y 15.
    c->transform()->Translate({0, 5, 0});
    engine.Step(0.016f);
    EXPECT_EQ(Pick(0, 10), 1);
    EXPECT_EQ(Pick(2, 10), 0);
    EXPECT_EQ(Pick(4, 10), 0);
    EXPECT_EQ(Pick(4, 15), 0);
    // Only a remains: b is inactive and c is gone.
    EXPECT_EQ(engine.Get<PhysicsWorld2D>().colliderCount(), 1u);
    // Takes a from y 10 to 15, after its neighbours in the world have left.
    a->transform()->Translate({0, 5, 0});
    EXPECT_EQ(Pick(0, 15), 1) << "the one left still follows its transform";
}
