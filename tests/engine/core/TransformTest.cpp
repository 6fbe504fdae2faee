/*
 * Checks how world and local poses are derived from each other, how moving objects between parents
 * changes pose, sibling order and activation, and which layer numbers are accepted. Each test
 * first creates its own Engine, because GameObject::Create places new objects in the current
 * engine's active scene. Expected poses are worked out by hand from the parents' position,
 * rotation and scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Rotations leave small rounding errors, so exact comparison would fail.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(TransformTest, WorldAndLocalAgreeThroughAParentChain) {
    Engine engine;
    auto* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // Scale first, then rotation, then position: (1,0,0) doubles to (2,0,0), turns 90 degrees
    // about z to (0,2,0), and moves by (10,0,0) to (10,2,0).
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});
    ExpectNear(parent->transform()->InverseTransformPoint(child->transform()->position()),
               {1, 0, 0});
    // The same steps backwards: less the parent's position (0,4,0), turned back (4,0,0), halved
    // (2,0,0).
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});
}

TEST(TransformTest, TranslateAlongTheOwnAxesTurnsButDoesNotScaleTheOffset) {
    Engine engine;
    auto* parent = GameObject::Create("p");
    parent->transform()->SetLocalScale({3, 3, 3});
    auto* go = GameObject::Create("t", parent->transform());
    go->transform()->SetPosition({1, 1, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    // The object's own y axis points along world -x after the turn, so x goes from 1 to 1 - 2 =
    // -1. Applying the parent's scale as well would give -5.
    go->transform()->Translate({0, 2, 0}, Space::Self);
    ExpectNear(go->transform()->position(), {-1, 1, 0});
    go->transform()->Translate({0, 2, 0}, Space::World);
    ExpectNear(go->transform()->position(), {-1, 3, 0});
}

TEST(TransformTest, SetParentKeepsWorldPoseOnlyWhenAsked) {
    Engine engine;
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({5, 5, 0});
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition({1, 1, 0});
    b->transform()->SetParent(a->transform(), true);
    // The world position is kept, so the local one becomes (1,1,0) - (5,5,0) = (-4,-4,0). Passing
    // false below keeps the local (1,1,0) instead, which lands at (6,6,0).
    ExpectNear(b->transform()->position(), {1, 1, 0});
    ExpectNear(b->transform()->localPosition(), {-4, -4, 0});
    auto* c = GameObject::Create("c");
    c->transform()->SetPosition({1, 1, 0});
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->position(), {6, 6, 0});
    EXPECT_EQ(a->transform()->childCount(), 2);
    EXPECT_EQ(engine.activeScene().rootCount(), 1);
    c->transform()->SetParent(nullptr);
    EXPECT_EQ(engine.activeScene().rootCount(), 2);
    // b is already a child of a, so this would close a loop in the tree; it is refused with an
    // exception.
    EXPECT_THROW(a->transform()->SetParent(b->transform()), std::invalid_argument);
}

TEST(TransformTest, SiblingOrderAndChildLookup) {
    Engine engine;
    auto* p = GameObject::Create("p");
    auto* x = GameObject::Create("x", p->transform());
    auto* y = GameObject::Create("y", p->transform());
    auto* z = GameObject::Create("z", p->transform());
    EXPECT_EQ(z->transform()->GetSiblingIndex(), 2);
    // Moving z to the front pushes x to index 1 and y to index 2.
    z->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0), z->transform());
    EXPECT_EQ(p->transform()->GetChild(1), x->transform());
    EXPECT_EQ(y->transform()->GetSiblingIndex(), 2);
    // With three children the valid indices are 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(p->transform()->GetChild(3), std::out_of_range);
    EXPECT_EQ(p->transform()->Find("y"), y->transform());
}

TEST(TransformTest, InactiveParentDeactivatesReparentedChild) {
    Engine engine;
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* c = GameObject::Create("c");
    EXPECT_TRUE(c->activeInHierarchy());
    // Moving under an inactive parent deactivates the child at once, while its own flag stays set.
    c->transform()->SetParent(off->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
}

TEST(TransformTest, LayersStayInRange) {
    Engine engine;
    auto* go = GameObject::Create("a");
    // 31 is the highest layer accepted; 32 throws.
    go->SetLayer(31);
    EXPECT_EQ(go->layer(), 31);
    EXPECT_THROW(go->SetLayer(32), std::out_of_range);
}
