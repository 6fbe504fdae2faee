// The hierarchy's bookkeeping: objects destroyed together leave their lists in one sweep with the
// survivors in order, a look-up by type remembers per class whether it matches, and activation
// survives callbacks that destroy or replace what it is about to call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Each entry is an object's name, a dot and the callback, pushed as the callback runs, so the
// vector's order is the order of the calls.
std::vector<std::string> g_log;

// The name is read through gameObject() inside the callback, so the owner must still be reachable
// while its component is being disabled and destroyed.
class Noted : public Behaviour {
public:
    void OnDisable() override { g_log.push_back(gameObject()->name + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(gameObject()->name + ".OnDestroy"); }
};

// Goes by childCount and GetChild rather than by saved pointers, so a gap or a stale count left
// behind by a sweep would show up as a wrong list.
std::vector<std::string> ChildNames(const Transform* t) {
    std::vector<std::string> out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject()->name);
    return out;
}

std::vector<std::string> RootNames(const Scene& s) {
    std::vector<std::string> out;
    for (GameObject* g : s.GetRootGameObjects()) out.push_back(g->name);
    return out;
}

// GoogleTest builds a new fixture for each test, so the engine and its scenes start afresh; the
// global log does not, hence the clearing in SetUp.
class HierarchyUpkeepTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(HierarchyUpkeepTest, SiblingsDestroyedTogetherLeaveInOrderAndTheRestKeepTheirs) {
    auto* parent = GameObject::Create("p");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c", "d", "e"}) {
        kids.push_back(GameObject::Create(n, parent->transform()));
        kids.back()->AddComponent<Noted>();
    }
    std::vector<GameObject*> roots;
    for (const char* n : {"r1", "r2", "r3", "r4"}) roots.push_back(GameObject::Create(n));

    // Out of sibling order, with a parent and its child both queued, roots among them.
    Object::Destroy(kids[3]);
    // Destroy queues the object and Step carries the destruction out. The queue here is d, a, r2,
    // c, r4, which leaves b and e under p, and p, r1 and r3 as roots.
    Object::Destroy(kids[0]);
    Object::Destroy(roots[1]);
    Object::Destroy(kids[2]);
    Object::Destroy(roots[3]);
    engine.Step(0.1f);

    // Callbacks follow the order of the Destroy calls (d, a, c), not the sibling order, and one
    // object gets both of its callbacks before the next gets its first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy", "a.OnDisable",
                                               "a.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(ChildNames(parent->transform()), (std::vector<std::string>{"b", "e"}));
    // e was at index 4; a, c and d stood before it and left, so 4 - 3 = 1.
    EXPECT_EQ(kids[4]->transform()->GetSiblingIndex(), 1);
    Scene& scene = engine.activeScene();
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"p", "r1", "r3"}));
    EXPECT_EQ(scene.rootCount(), 3);
    // The roots were p, r1, r2, r3, r4. With r2 gone, r3 moves from index 3 to 2, so the stored
    // index must agree with the closed-up list.
    EXPECT_EQ(roots[2]->transform()->GetSiblingIndex(), 2);

    // The lists stay usable: moving, re-ordering and destroying again.
    kids[1]->transform()->SetParent(nullptr);
    // Unparenting put b at the end of the roots (p, r1, r3, b); moving r3 to the front then gives
    // r3, p, r1, b.
    roots[2]->transform()->SetAsFirstSibling();
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"r3", "p", "r1", "b"}));
    // e is still a child of p and goes with it, while b was moved out above and therefore stays.
    Object::Destroy(parent);
    Object::Destroy(roots[0]);
    engine.Step(0.1f);
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"r3", "b"}));
    EXPECT_EQ(scene.rootCount(), 2);
}

TEST_F(HierarchyUpkeepTest, ASceneUnloadedInThePassThatEmptiesItIsNotSweptAfterwards) {
    Scene& first = engine.activeScene();
    Scene& level = engine.CreateScene("level");
    engine.SetActiveScene(level);
    auto* a = GameObject::Create("a");
    a->AddComponent<Noted>();
    auto* b = GameObject::Create("b");
    b->AddComponent<Noted>();
    // k has to be created in the first scene; otherwise it would belong to the very scene that its
    // own OnDestroy unloads.
    engine.SetActiveScene(first);
    // Destroyed after a, in the same pass: unloads the scene a has just left.
    struct Unloader : Component {
        Scene* scene = nullptr;
        void OnDestroy() override { Engine::Current().UnloadScene(*scene); }
    };
    auto* k = GameObject::Create("k");
    k->AddComponent<Unloader>()->scene = &level;
    // The order matters: a leaves its scene first, then k's OnDestroy unloads that scene while the
    // same pass is still running. Any later clean-up of the list a was in must not touch the
    // unloaded scene.
    Object::Destroy(a);
    Object::Destroy(k);
    engine.Step(0.1f);
    // b was not passed to Destroy. Its two entries come from UnloadScene, called inside k's
    // OnDestroy, which is why they follow a's.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.OnDisable",
                                               "b.OnDestroy"}));
    EXPECT_EQ(engine.loadedScenes().size(), 2u);
    EXPECT_EQ(first.rootCount(), 0);
}

namespace {
class Shape : public Component {};
class Round : public Shape {};
class Ball : public Round {};
class Square : public Shape {};
// Bouncy has no tie to Component, so finding it on an object takes a cast across the class tree,
// which needs the virtual destructor to make the type polymorphic.
struct Bouncy {
    virtual ~Bouncy() = default;
};
// Bouncy is the second base, so its part of the object generally has another address than the
// Component part, and a look-up must return the adjusted pointer.
class Spring : public Component, public Bouncy {};
}  // namespace

TEST_F(HierarchyUpkeepTest, LookUpByTypeMatchesDerivedClassesAsACastWould) {
    auto* root = GameObject::Create("root");
    auto* square = root->AddComponent<Square>();
    auto* ball = root->AddComponent<Ball>();
    auto* round = root->AddComponent<Round>();
    auto* spring = root->AddComponent<Spring>();
    auto* child = GameObject::Create("child", root->transform());
    auto* childBall = child->AddComponent<Ball>();
    auto* hidden = GameObject::Create("hidden", root->transform());
    auto* hiddenRound = hidden->AddComponent<Round>();
    // With hidden switched off, its Round counts just for the calls below that pass true.
    hidden->SetActive(false);

    // Twice: the second answer comes from what the first remembered.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The first match in the order of adding wins: square for Shape, and ball for Round,
        // because ball was added before round and its class derives from Round.
        EXPECT_EQ(root->GetComponent<Shape>(), square);
        EXPECT_EQ(root->GetComponent<Round>(), ball);
        EXPECT_EQ(root->GetComponent<Ball>(), ball);
        EXPECT_EQ(root->GetComponent<Square>(), square);
        EXPECT_EQ(root->GetComponents<Round>(), (std::vector<Round*>{ball, round}));
        EXPECT_EQ(root->GetComponent<Bouncy>(), static_cast<Bouncy*>(spring));
        EXPECT_EQ(child->GetComponent<Square>(), nullptr);
        // child has no Square of its own, as the line before the last shows, so the search climbs
        // to root.
        EXPECT_EQ(child->GetComponentInParent<Square>(), square);
        EXPECT_EQ(child->GetComponent<Transform>(), child->transform());
        EXPECT_EQ(root->GetComponentsInChildren<Ball>(), (std::vector<Ball*>{ball, childBall}));
        // An object's own components come first, then those of its children in sibling order.
        EXPECT_EQ(root->GetComponentsInChildren<Round>(true),
                  (std::vector<Round*>{ball, round, childBall, hiddenRound}));
        // The inactive object is the starting point itself, and even its own component is passed
        // over unless true is given.
        EXPECT_EQ(hidden->GetComponentInChildren<Round>(), nullptr);
        EXPECT_EQ(hidden->GetComponentInChildren<Round>(true), hiddenRound);
        EXPECT_EQ(child->GetComponentInChildren<Shape>(), childBall);
    }
    // What is remembered concerns classes, not instances: once ball is gone, the same look-up must
    // move on to round.
    Object::Destroy(ball);
    engine.Step(0.1f);
    EXPECT_EQ(root->GetComponent<Round>(), round);
}

namespace {
// Destroys the scene's other objects from inside its Awake (a scene change started at wake):
// the components the activation has yet to call are gone before their turn.
class Unloading : public Component {
public:
    Scene* scene = nullptr;
    // Lower orders wake first, so this Awake runs before the Noted components of x and y get their
    // turn.
    int ExecutionOrder() const override { return -1; }
    void Awake() override {
        // In the test this object lives in the scene being unloaded, so the component itself is
        // destroyed here; the next statement uses none of its members.
        Engine::Current().UnloadScene(*scene);
        GameObject::Create("after")->AddComponent<Noted>();
    }
};
// Replaces its object's transform before the activation reaches that transform.
class Widening : public Component {
public:
    int ExecutionOrder() const override { return -1; }
    void Awake() override { gameObject()->ReplaceTransform<Widened>(); }
    class Widened : public Transform {};
};
}  // namespace

TEST_F(HierarchyUpkeepTest, ActivationOutlivesCallbacksThatDestroyOrReplaceWhatItCalls) {
    Scene& level = engine.CreateScene("level");
    engine.SetActiveScene(level);
    auto* holder = GameObject::Create("holder");
    // Kept inactive while the tree is built, so that adding Unloading does not wake it before its
    // scene pointer is set.
    holder->SetActive(false);
    for (const char* n : {"x", "y"})
        GameObject::Create(n, holder->transform())->AddComponent<Noted>();
    holder->AddComponent<Unloading>()->scene = &level;
    GameObject::Create("w", holder->transform())->AddComponent<Widening>();
    holder->SetActive(true);
    EXPECT_TRUE(g_log.empty()) << "nothing woke, so nothing was disabled or destroyed";
    // Fatal on failure, because the next line reads element 0 of the root list.
    ASSERT_EQ(engine.activeScene().rootCount(), 1);
    EXPECT_EQ(engine.activeScene().GetRootGameObjects()[0]->name, "after");

    // A fresh object for the replacement alone, since the first half ended with its scene
    // unloaded.
    auto* w = GameObject::Create("w2");
    w->SetActive(false);
    w->AddComponent<Widening>();
    w->SetActive(true);
    EXPECT_NE(dynamic_cast<Widening::Widened*>(w->transform()), nullptr);
}
