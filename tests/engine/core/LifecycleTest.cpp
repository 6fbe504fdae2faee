/*
 * Exercises the moments at which components are called, and what becomes of objects, references
 * and copies as they are activated, stepped and destroyed. A Recorder pushes its tag and the
 * callback's name into the shared g_calls, which the fixture empties before each test, and the
 * tests compare that list with the expected sequence. Awake and OnEnable run directly when an
 * object is activated, while Start, the updates and queued destruction wait for engine.Step.
 * Fields that a callback depends on must therefore be set while the object is inactive, as
 * AddRecorder does.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    // Empty until someone sets it, so a callback that runs earlier is logged as a bare ".Awake" or
    // ".OnEnable".
    std::string tag_;
    // Returned by ExecutionOrder, so it has to be set before activation to have a say in the order
    // of waking.
    int order = 0;
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool p) override {
        g_calls.push_back(tag_ + (p ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { g_calls.push_back(tag_ + ".Quit"); }
    int ExecutionOrder() const override { return order; }
};

class Idle : public Component {};

// Fails in the one callback named by `in`.
class Thrower : public Behaviour {
public:
    // Compared with the bare callback name; left empty it matches none of them and the component
    // does not throw.
    std::string in;
    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void LateUpdate() override { Fail("LateUpdate"); }
    void OnDisable() override { Fail("OnDisable"); }
    void OnDestroy() override { Fail("OnDestroy"); }
    void OnApplicationPause(bool) override { Fail("OnApplicationPause"); }
    void OnApplicationQuit() override { Fail("OnApplicationQuit"); }

private:
    // The message, for example "broke in Update", is what the last test looks for in the log line.
    void Fail(const std::string& callback) {
        if (in == callback) throw std::runtime_error("broke in " + callback);
    }
};

class Linker : public Component {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    int value = 0;
    // Run on the copy after cloning. Remap redirects a reference whose target was copied along and
    // leaves one that points elsewhere; the Instantiate test uses one of each.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(inside);
        map.Remap(outside);
    }
};

// Puts the object back into the state it was in, so an inactive object stays inactive and nothing
// wakes yet. On an active object the switch off and on also disables and re-enables the behaviours
// already there, which add their own entries to the log.
Recorder* AddRecorder(GameObject* go, const std::string& tag, int order = 0) {
    // Add while inactive so the tag is set before Awake.
    bool was = go->activeSelf();
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->tag_ = tag;
    r->order = order;
    go->SetActive(was);
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInTheDocumentedOrder) {
    auto* go = GameObject::Create("a");
    AddRecorder(go, "a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    engine.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    // A Ref watches the object without keeping it alive, which is why it can read as missing at
    // the end of the test.
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    Object::Destroy(go);  // idempotent
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // The queued object still takes part in this whole frame: Update and LateUpdate run, and its
    // destruction follows after them. The second Destroy call adds no second pair of callbacks.
    engine.Step(0.1f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref) << "destroyed and freed";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndExecutionOrderLeads) {
    auto* root = GameObject::Create("root");
    root->SetActive(false);
    auto* child = GameObject::Create("child", root->transform());
    // Added in the order 10, 0, -100 and spread over two objects, so neither the order of adding
    // nor the place in the tree could produce the expected result.
    AddRecorder(child, "late", 10);
    AddRecorder(root, "plain", 0);
    AddRecorder(child, "manager", -100);
    EXPECT_TRUE(g_calls.empty());
    root->SetActive(true);
    // The sort spans the whole activated tree: -100 on the child precedes 0 on the root. Each
    // component gets its OnEnable right after its own Awake, before the next one wakes.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"manager.Awake", "manager.OnEnable", "plain.Awake",
                                                 "plain.OnEnable", "late.Awake", "late.OnEnable"}));
    g_calls.clear();
    root->SetActive(false);
    // The child's own flag is untouched by its parent; the state in the hierarchy combines the
    // two, so re-activating root brings the child back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    root->SetActive(true);
    // Awake only once; OnEnable on every change.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.Awake"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.OnEnable"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherEnablesNorUpdates) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->tag_ = "r";
    // Switched off before the object is activated. Awake depends on the object being active, while
    // OnEnable, Start and the updates also need the component to be enabled.
    r->SetEnabled(false);
    go->SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
    // Start was not used up by the frame spent disabled; it comes with the first frame in which
    // the component is enabled, just before its Update.
    r->SetEnabled(true);
    engine.Step(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyComponentsWithPerFrameWorkAreListed) {
    for (int i = 0; i < 100; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    EXPECT_EQ(engine.updateCount(), 0u);
    auto* go = GameObject::Create("busy");
    AddRecorder(go, "b");
    // The Recorder overrides both Update and LateUpdate but counts once.
    EXPECT_EQ(engine.updateCount(), 1u);
    // Deactivating takes the component off the list at once, with no Step in between.
    go->SetActive(false);
    EXPECT_EQ(engine.updateCount(), 0u);
}

// Components added while the frame's updates are walked, in the walk's own order and in a later
// one, run from the next frame on; one added and switched off in the same walk never runs.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateRunsFromTheNextFrame) {
    // Order 100 places it behind the Spawner, at a point the walk has yet to reach, so a walk that
    // looked at a growing list would call it in the same frame.
    struct LaterRecorder : Recorder {
        int ExecutionOrder() const override { return 100; }
    };
    struct Spawner : Behaviour {
        // Limits the spawning to the first frame; without it every frame would add three more
        // components and the counts below would not hold.
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            gameObject()->AddComponent<Recorder>()->tag_ = "late";
            gameObject()->AddComponent<LaterRecorder>()->tag_ = "later";
            auto* gone = gameObject()->AddComponent<Recorder>();
            gone->tag_ = "gone";
            // Already listed for updating when it is switched off, so the pending entry must be
            // dropped before the next frame.
            gone->SetEnabled(false);
        }
    };
    auto* go = GameObject::Create("s");
    go->AddComponent<Spawner>();
    auto updates = [](const char* tag) {
        return std::count(g_calls.begin(), g_calls.end(), std::string(tag) + ".Update");
    };
    // Recorders' tags are empty during their Awake/OnEnable, so look only at Update calls.
    for (int frame = 1; frame <= 3; ++frame) {
        engine.Step(0.1f);
        // The counts add up over the frames, since g_calls is not cleared: 0 after the first
        // frame, 1 after the second, 2 after the third.
        EXPECT_EQ(updates("late"), frame - 1) << frame;
        EXPECT_EQ(updates("later"), frame - 1) << frame;
        EXPECT_EQ(updates("gone"), 0) << frame;
    }
}

// Components of two classes, interleaved, switched off and on again: each frame calls the ones
// left in the order they were listed, each through its own class's Update, before and after the
// list closes up the gaps.
TEST_F(LifecycleTest, UpdatesKeepTheirOrderAndOwnCallAsComponentsComeAndGo) {
    // Differs from Recorder just in the suffix its Update logs, so a call made through the wrong
    // class's Update would be visible in the list.
    struct Other : Recorder {
        void Update() override { g_calls.push_back(tag_ + ".Other"); }
    };
    auto* go = GameObject::Create("mixed");
    // The position in this string is also the component's tag: 0, 1, 3 and 6 are Recorders, while
    // 2, 4, 5 and 7 are Others.
    const std::string kinds = "AABABBAB";
    std::vector<Recorder*> all;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Inactive while adding, so the tag is set before waking. Each round also takes the
        // earlier components off the list; the last activation lists all eight again, in the order
        // of adding.
        go->SetActive(false);
        Recorder* r = kinds[i] == 'A' ? go->AddComponent<Recorder>() : go->AddComponent<Other>();
        r->tag_ = std::to_string(i);
        go->SetActive(true);
        all.push_back(r);
    }
    // Runs one frame and compares its updates with the tags in `listed`. It returns an assertion
    // result rather than a bool, so that a mismatch prints the calls actually made.
    auto frame = [&](std::vector<size_t> listed) {
        g_calls.clear();
        engine.Step(0.1f);
        std::vector<std::string> updates, expected;
        // Start and LateUpdate calls are filtered out; ".LateUpdate" does not end with ".Update",
        // because the dot stands before "Late".
        for (const auto& c : g_calls)
            if (c.ends_with(".Update") || c.ends_with(".Other")) updates.push_back(c);
        for (size_t i : listed)
            expected.push_back(std::to_string(i) + (kinds[i] == 'A' ? ".Update" : ".Other"));
        return updates == expected ? testing::AssertionSuccess()
                                   : testing::AssertionFailure() << testing::PrintToString(updates);
    };
    EXPECT_TRUE(frame({0, 1, 2, 3, 4, 5, 6, 7}));
    all[2]->SetEnabled(false);  // the B between two As: the As close up
    all[4]->SetEnabled(false);
    EXPECT_TRUE(frame({0, 1, 3, 5, 6, 7}));
    // The same list again: the frame after the removals may work on gaps, a later one on the
    // closed-up list, and both must give the same calls.
    EXPECT_TRUE(frame({0, 1, 3, 5, 6, 7}));
    all[2]->SetEnabled(true);  // listed again at the end, after a B
    all[0]->SetEnabled(false);
    // Enabling appends, so 2 does not return to its old place between 1 and 3 but follows 7, while
    // 0 drops out at the front.
    EXPECT_TRUE(frame({1, 3, 5, 6, 7, 2}));
    all[7]->SetEnabled(false);
    all[6]->SetEnabled(false);
    // With 6 and 7 gone, 5 and 2 become neighbours, and both are of class Other.
    EXPECT_TRUE(frame({1, 3, 5, 2}));
    EXPECT_TRUE(frame({1, 3, 5, 2}));
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndRefsReadAsMissing) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->transform());
    AddRecorder(child, "c");
    Ref<GameObject> ref(child);
    // The component goes with its object, which goes with root, so this Ref has to turn missing
    // although Destroy was called two steps above it.
    Ref<Recorder> rec(child->GetComponent<Recorder>());
    EXPECT_TRUE(ref);
    Object::Destroy(root);
    engine.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    // The throw comes from the Ref's arrow operator, before tag_ is read, so no freed memory is
    // touched.
    EXPECT_THROW(rec->tag_, MissingReferenceException);
    EXPECT_EQ(engine.activeScene().rootCount(), 0);
    // A Ref that was never assigned throws the same exception as one whose target has been
    // destroyed.
    Ref<Recorder> never;
    EXPECT_THROW(never.get(), MissingReferenceException);
}

TEST_F(LifecycleTest, MemoryOutlivesDestructionWhileHeld) {
    auto* go = GameObject::Create("held");
    // Shared ownership of the memory alone: it does not stop Destroy from marking the object, and
    // it is what makes reading go after the Step valid.
    std::shared_ptr<Object> hold = go->shared_from_this();
    Object::Destroy(go);
    engine.Step(0.1f);
    EXPECT_TRUE(go->IsDestroyed());  // still readable: `hold` keeps the memory
    EXPECT_EQ(go->name, "held");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto* go = GameObject::Create("a");
    auto* r = AddRecorder(go, "r");
    Object::Destroy(r);
    engine.Step(0.1f);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_EQ(g_calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesIntoTheCopy) {
    auto* outsider = GameObject::Create("outsider");
    // Created outside every scene, so no scene owns these objects; the test holds them through the
    // returned pointers and passes prefab.get() on.
    auto prefab = GameObject::CreateDetached("prefab");
    auto inner = GameObject::CreateDetached("inner");
    inner->transform()->SetParent(prefab->transform(), false);
    auto* link = prefab->AddComponent<Linker>();
    // Set to a target within the prefab and, on the next line, to one outside it, the two cases
    // that remapping has to tell apart.
    link->inside = inner->transform()->gameObject();
    link->outside = outsider;
    link->value = 7;
    inner->SetActive(false);
    EXPECT_FALSE(prefab->activeInHierarchy()) << "objects outside every scene never wake";

    GameObject* copy =
        GameObject::Instantiate(prefab.get(), Vector3(1, 2, 3), Quaternion::identity());
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    // The original points to inner, the prefab's first child, so the copy must point to its own
    // first child instead.
    EXPECT_EQ(copied->inside.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_NE(copied->inside.get(), inner.get());
    EXPECT_EQ(copied->outside.get(), outsider);
    // The copy takes over each object's own active flag, so inner's copy stays switched off
    // although the root of the copy is active.
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(LifecycleTest, FindersWalkTheLoadedScenes) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    b->AddComponent<Idle>();
    EXPECT_EQ(GameObject::FindObjectOfType<Idle>(), b->GetComponent<Idle>());
    EXPECT_EQ(a->GetComponentInChildren<Idle>(), b->GetComponent<Idle>());
    b->SetActive(false);
    // The finder passes over components on inactive objects; the next line shows that passing true
    // to the child search includes them.
    EXPECT_EQ(GameObject::FindObjectOfType<Idle>(), nullptr);
    EXPECT_EQ(a->GetComponentsInChildren<Idle>(true).size(), 1u);
    EXPECT_EQ(GameObject::Find("a"), a);
}

TEST_F(LifecycleTest, ApplicationNoticesReachActiveComponents) {
    auto* a = GameObject::Create("a");
    AddRecorder(a, "a");
    auto* b = GameObject::Create("b");
    AddRecorder(b, "b");
    // b has already woken and been enabled, so its absence from the notices below is due to its
    // being inactive now.
    b->SetActive(false);
    g_calls.clear();
    engine.NotifyApplicationPause(true);
    engine.NotifyApplicationPause(false);
    engine.NotifyApplicationQuit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesUnloadingTheScene) {
    Scene& level = engine.CreateScene("Level");
    engine.SetActiveScene(level);
    auto* kept = GameObject::Create("kept");
    auto* gone = GameObject::Create("gone");
    // Has to come before the unloading, as it takes kept out of the scene's reach; gone has no
    // such protection.
    GameObject::DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept), goneRef(gone);
    engine.UnloadScene(level);
    // Checked without a Step: unloading destroys the scene's objects right away instead of
    // queueing them.
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(kept->activeInHierarchy());
}

TEST_F(LifecycleTest, AHeldComponentCanStillReadItsDestroyedObject) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    // Just the component is held here, not the child object or its transform, yet both must stay
    // readable through it after the destruction.
    std::shared_ptr<Object> held = AddRecorder(child, "held")->shared_from_this();
    Object::Destroy(root);
    engine.Step(0.1f);
    // The downcast is valid because the held object was made as a Recorder, which derives from
    // Component.
    auto* c = static_cast<Component*>(held.get());
    EXPECT_TRUE(c->IsDestroyed());
    ASSERT_NE(c->gameObject(), nullptr);
    EXPECT_EQ(c->gameObject()->name, "child");
    EXPECT_EQ(c->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(c->gameObject()->IsDestroyed());
}

// A component whose callback throws is logged with the failure, its object and its type; the
// components after it are still called, and later frames run.
TEST_F(LifecycleTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    // What the healthy Recorder must log whichever callback the Thrower breaks: a first frame with
    // Start, a second frame, the two notices, and a third frame that ends with the destruction.
    const std::vector<std::string> recorded = {
        "r.Awake",      "r.OnEnable",   "r.Start",    "r.Update", "r.LateUpdate",
        "r.Update",     "r.LateUpdate", "r.Pause",    "r.Quit",   "r.Update",
        "r.LateUpdate", "r.OnDisable",  "r.OnDestroy"};
    // The second number is how often the callback runs in one case: Update and LateUpdate once in
    // each of three Steps, the others once. A failed Start is thus not tried again in the next
    // frame.
    const std::pair<const char*, int> cases[] = {{"Awake", 1},
                                                 {"OnEnable", 1},
                                                 {"Start", 1},
                                                 {"Update", 3},
                                                 {"LateUpdate", 3},
                                                 {"OnApplicationPause", 1},
                                                 {"OnApplicationQuit", 1},
                                                 {"OnDisable", 1},
                                                 {"OnDestroy", 1}};
    for (auto [callback, failures] : cases) {
        SCOPED_TRACE(callback);
        g_calls.clear();
        // One capture for each case, so the error count starts from zero every time.
        LogCapture log;
        auto* go = GameObject::Create("faulty");
        go->SetActive(false);
        // Added before the Recorder, so its failures come first and would cut the Recorder off if
        // an exception ended the walk.
        go->AddComponent<Thrower>()->in = callback;
        AddRecorder(go, "r");
        go->SetActive(true);
        engine.Step(0.1f);
        engine.Step(0.1f);
        engine.NotifyApplicationPause(true);
        engine.NotifyApplicationQuit();
        // Also keeps the cases apart: a surviving object would go on adding calls and errors to
        // the next one.
        Object::Destroy(go);
        engine.Step(0.1f);

        EXPECT_EQ(g_calls, recorded);
        EXPECT_EQ(log.Count(LogLevel::Error), failures);
        ASSERT_FALSE(log.lines().empty());
        const std::string& line = log.lines().front().text;
        // For Update the line must contain "Update of ", "Thrower on 'faulty'" and
        // "std::runtime_error: broke in Update". Searching for parts leaves room for other text
        // around them, such as a namespace before the type.
        for (const std::string& part :
             {std::string(callback) + " of ", std::string("Thrower on 'faulty'"),
              "std::runtime_error: broke in " + std::string(callback)})
            EXPECT_NE(line.find(part), std::string::npos) << line;
    }
}
