// What the gesture nodes share, tested once for every node on the frame: which fingers each
// handler hears, the pick, a cancelled run's hooks and colliders, and the return to the start.
// A new gesture node adds its row to kNodes and a row per handler to kFingerRows.

#include <cmath>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "GestureFixture.h"
#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/interaction/DragAnyTargetAndRun.h"
#include "game/interaction/DragOut.h"
#include "game/interaction/DragSingleTarget.h"
#include "game/interaction/GestureNode.h"
#include "game/interaction/SwipeLeftRightAndMove.h"
#include "game/interaction/Tap.h"

namespace test {
namespace {

using Flow::Interaction::DragAnyTargetAndRun;
using Flow::Interaction::DragOut;
using Flow::Interaction::DragSingleTarget;
using Flow::Interaction::FingerEventKind;
using Flow::Interaction::FingerHooks;
using Flow::Interaction::GestureNode;
using Flow::Interaction::SwipeLeftRightAndMove;
using Flow::Interaction::Tap;

constexpr FingerEventKind kAllKinds[] = {FingerEventKind::Down, FingerEventKind::Update,
                                         FingerEventKind::Up, FingerEventKind::Tap,
                                         FingerEventKind::Swipe};

// One gesture node as the frame's tables drive it: made on the scene with `own` as the collider
// a finger must pick, through the mask of the Tap layer; the press that picks it at a world
// point; and what shows that the press picked it.
struct NodeKind {
    const char* name;
    std::function<GestureNode*(engine::BoxCollider2D& own, int mask)> make;
    std::function<void(GestureTest&, engine::Vector2)> press;
    std::function<bool(GestureNode&)> picked;
};
void PrintTo(const NodeKind& k, std::ostream* os) {
    *os << k.name;
}

GestureNode* MakeTap(engine::BoxCollider2D& own, int mask) {
    auto* tap = engine::GameObject::Create("Tap")->AddComponent<Tap>();
    tap->target = &own;
    tap->layerMask = mask;
    return tap;
}

GestureNode* MakeDrag(engine::BoxCollider2D& own, int mask) {
    auto* drag = engine::GameObject::Create("Drag")->AddComponent<DragAnyTargetAndRun>();
    drag->draggable = &own;
    drag->graphic = own.gameObject()->AddComponent<engine::SpriteRenderer>();
    drag->draggableLayer = mask;
    return drag;
}

// A drop drag of either kind, its target a box off the mask away from the item.
template <class N>
GestureNode* MakeDropDrag(engine::BoxCollider2D& own, int mask) {
    auto* drag = engine::GameObject::Create("Drag")->AddComponent<N>();
    drag->draggable = &own;
    drag->graphic = own.gameObject()->AddComponent<engine::SpriteRenderer>();
    drag->draggableLayer = mask;
    engine::GameObject* area = engine::GameObject::Create("Area");
    area->transform()->SetPosition({3, 3, 0});
    area->SetLayer(GestureTest::kOtherLayer);
    drag->target = area->AddComponent<engine::BoxCollider2D>();
    return drag;
}

// Held down: the drag is under way.
void HoldDown(GestureTest& t, engine::Vector2 at) {
    t.driver().NewFinger().Down(GestureTest::Screen(at.x, at.y)).Hold(2);
    t.driver().Run(GestureTest::kFrame);
}

const NodeKind kNodes[] = {
    {"Tap", MakeTap, [](GestureTest& t, engine::Vector2 at) { t.TapAt(at.x, at.y); },
     [](GestureNode& n) { return static_cast<Tap&>(n).IsTapped(); }},
    {"DragAnyTargetAndRun", MakeDrag, HoldDown,
     [](GestureNode& n) {
         return static_cast<DragAnyTargetAndRun&>(n).IsFingerDownInsideDraggable();
     }},
    {"DragSingleTarget", MakeDropDrag<DragSingleTarget>, HoldDown,
     [](GestureNode& n) {
         return static_cast<DragSingleTarget&>(n).IsFingerDownInsideDraggable();
     }},
    {"DragOut", MakeDropDrag<DragOut>, HoldDown,
     [](GestureNode& n) { return static_cast<DragOut&>(n).IsFingerDownInsideDraggable(); }},
};

std::string KindName(const ::testing::TestParamInfo<NodeKind>& info) {
    return info.param.name;
}

// A node of a kind, its own collider a unit box at the origin on the Tap layer.
class NodeTest : public GestureTest {
public:
    void Make(const NodeKind& kind) {
        own = Box("Own", {0, 0, 0});
        node = kind.make(*own, 1 << kTapLayer);
    }
    engine::Task<> InitAndRun() {
        node->Init(source.Token()).GetResult();
        return node->Run(source.Token());
    }
    static int Hooked(FingerEventKind kind) { return FingerHooks::EventOf(kind).count(); }

    engine::BoxCollider2D* own = nullptr;
    GestureNode* node = nullptr;
};

// --- Fingers -------------------------------------------------------------------------------

// A node whose handlers only note where they heard a finger, its rules those of the node N.
class Ears {
public:
    virtual ~Ears() = default;
    virtual void Listen(FingerEventKind kind) = 0;
    std::vector<engine::Vector2> heard;
};

template <class N>
class Heard : public N, public Ears {
public:
    void Listen(FingerEventKind kind) override { this->Hook(kind); }
    void OnFingerDownHandler(const engine::Finger& f) override { Note(f); }
    void OnFingerUpdateHandler(const engine::Finger& f) override { Note(f); }
    void OnFingerUpHandler(const engine::Finger& f) override { Note(f); }
    void OnFingerTapHandler(const engine::Finger& f) override { Note(f); }
    void OnFingerSwipeHandler(const engine::Finger& f) override { Note(f); }

private:
    void Note(const engine::Finger& f) { heard.push_back(f.screenPosition()); }
};

template <class N>
Ears* MakeEars() {
    return engine::GameObject::Create("Ears")->AddComponent<Heard<N>>();
}

// Which of four fingers one handler of a node hears ('1'), in this order: the first finger away
// from the interface; one that went down over the interface and slid off it; one that went down
// away from it and slid onto it; a second finger while the first is down. A finger-down is heard
// where the finger goes down, any other event where it ends.
struct FingerRow {
    const char* name;
    Ears* (*make)();
    FingerEventKind handler;
    const char* heard;
};
void PrintTo(const FingerRow& r, std::ostream* os) {
    *os << r.name;
}

const FingerRow kFingerRows[] = {
    {"TapTap", MakeEars<Tap>, FingerEventKind::Tap, "1010"},
    {"DragAnyTargetAndRunDown", MakeEars<DragAnyTargetAndRun>, FingerEventKind::Down, "1010"},
    {"DragAnyTargetAndRunUpdate", MakeEars<DragAnyTargetAndRun>, FingerEventKind::Update, "1110"},
    {"DragAnyTargetAndRunUp", MakeEars<DragAnyTargetAndRun>, FingerEventKind::Up, "1110"},
    {"DragSingleTargetDown", MakeEars<DragSingleTarget>, FingerEventKind::Down, "1010"},
    {"DragSingleTargetUpdate", MakeEars<DragSingleTarget>, FingerEventKind::Update, "1110"},
    {"DragSingleTargetUp", MakeEars<DragSingleTarget>, FingerEventKind::Up, "1110"},
    {"DragOutDown", MakeEars<DragOut>, FingerEventKind::Down, "1010"},
    {"DragOutUpdate", MakeEars<DragOut>, FingerEventKind::Update, "1110"},
    {"DragOutUp", MakeEars<DragOut>, FingerEventKind::Up, "1110"},
    {"SwipeLeftRightAndMoveDown", MakeEars<SwipeLeftRightAndMove>, FingerEventKind::Down, "1010"},
    {"SwipeLeftRightAndMoveUpdate", MakeEars<SwipeLeftRightAndMove>, FingerEventKind::Update,
     "1100"},
};

class FingerTableTest : public GestureTest, public ::testing::WithParamInterface<FingerRow> {};

TEST_P(FingerTableTest, EachHandlerHearsTheFingersOfItsRule) {
    const FingerRow& row = GetParam();
    Ears* ears = row.make();
    ears->Listen(row.handler);
    ears->Listen(row.handler);  // hooked once however often asked
    // Far enough apart for a swipe, and a tap however far the finger slides.
    engine::Touch::Current().settings.tapDistance = 5000;
    const engine::Vector2 away = Screen(-2, -2), end = Screen(2, 0), gui = Screen(0, 4.5f),
                          other = Screen(-4, -4);
    struct Finger {
        engine::Vector2 down, now;
        bool second;
    };
    auto& touch = engine::Touch::Current();
    std::string verdicts;
    int pointer = 1;
    for (const Finger& f : {Finger{away, end, false}, Finger{gui, end, false},
                            Finger{away, gui, false}, Finger{away, end, true}}) {
        int first = pointer++, self = pointer++;
        if (f.second) {
            touch.PointerDown(first, other);
            Step();
        }
        ears->heard.clear();
        touch.PointerDown(self, f.down);
        Step();
        touch.PointerMove(self, f.now);
        Step();
        touch.PointerUp(self, f.now);
        Step();
        if (f.second) touch.PointerUp(first, other);
        Step();
        const engine::Vector2 telling = row.handler == FingerEventKind::Down ? f.down : f.now;
        bool heard = false;
        for (const engine::Vector2& p : ears->heard) heard = heard || p == telling;
        verdicts += heard ? '1' : '0';
    }
    EXPECT_EQ(verdicts, row.heard);
}

INSTANTIATE_TEST_SUITE_P(Rows, FingerTableTest, ::testing::ValuesIn(kFingerRows),
                         [](const ::testing::TestParamInfo<FingerRow>& info) {
                             return std::string(info.param.name);
                         });

// --- Picking -------------------------------------------------------------------------------

// One press at the origin during a run, with the scene changed by each case once the run began.
struct PickCase {
    const char* name;
    std::function<void(NodeTest&)> arrange;
    bool picked;
};
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

const PickCase kPickCases[] = {
    {"NearerColliderOnTheMaskBlocks",
     [](NodeTest& t) {
         t.Box("Cover", {0, 0, -0.5f});
     },
     false},
    {"NearerColliderOffTheMaskDoesNot",
     [](NodeTest& t) {
         t.Box("Cover", {0, 0, -0.5f}, NodeTest::kOtherLayer);
     },
     true},
    {"SwitchedOffNearerColliderDoesNot",
     [](NodeTest& t) {
         t.Box("Cover", {0, 0, -0.5f})->SetEnabled(false);
     },
     true},
    {"ColliderBehindDoesNot",
     [](NodeTest& t) {
         t.Box("Back", {0, 0, 0.5f});
     },
     true},
    {"OwnNearTheFrontOfTheRange",
     [](NodeTest& t) {
         t.own->transform()->SetPosition({0, 0, -0.9f});
     },
     true},
    {"OwnNearTheBackOfTheRange",
     [](NodeTest& t) {
         t.own->transform()->SetPosition({0, 0, 0.9f});
     },
     true},
    {"OwnBeforeTheRange",
     [](NodeTest& t) {
         t.own->transform()->SetPosition({0, 0, -1.5f});
     },
     false},
    {"OwnBeyondTheRange",
     [](NodeTest& t) {
         t.own->transform()->SetPosition({0, 0, 1.5f});
     },
     false},
    {"OwnOffTheMask", [](NodeTest& t) { t.own->gameObject()->SetLayer(NodeTest::kOtherLayer); },
     false},
    {"OwnSwitchedOff", [](NodeTest& t) { t.own->SetEnabled(false); }, false},
};

class PickTest : public NodeTest,
                 public ::testing::WithParamInterface<std::tuple<NodeKind, PickCase>> {};

TEST_P(PickTest, OnlyTheFirstColliderOnTheMaskWithinTheDepthRangeIsPicked) {
    const auto& [kind, c] = GetParam();
    Make(kind);
    engine::Task<> run = InitAndRun();
    c.arrange(*this);
    kind.press(*this, {0, 0});
    EXPECT_EQ(kind.picked(*node), c.picked);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickTest,
                         ::testing::Combine(::testing::ValuesIn(kNodes),
                                            ::testing::ValuesIn(kPickCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// --- Life cycle ----------------------------------------------------------------------------

class LifeCycleTest : public NodeTest, public ::testing::WithParamInterface<NodeKind> {};

TEST_P(LifeCycleTest, ACancelledRunStaysLiveUntilTheNodeIsDestroyed) {
    Make(GetParam());
    node->Init(source.Token()).GetResult();
    EXPECT_FALSE(own->enabled()) << "off until a run begins";
    engine::Task<> run = node->Run(source.Token());
    for (FingerEventKind kind : node->Row().runHandlers) EXPECT_EQ(Hooked(kind), 1);
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded()) << "a cancelled run reports nothing to its caller";
    EXPECT_FALSE(node->IsCompletedRun());
    EXPECT_TRUE(own->enabled());

    // A new run under a fresh token hooks each handler once, not twice.
    engine::CancellationTokenSource again;
    run = node->Run(again.Token());
    for (FingerEventKind kind : node->Row().runHandlers) EXPECT_EQ(Hooked(kind), 1);
    again.Cancel();
    Step();
    GetParam().press(*this, {0, 0});
    EXPECT_TRUE(GetParam().picked(*node)) << "still hears fingers";

    engine::Object::Destroy(node->gameObject());
    Step();
    for (FingerEventKind kind : kAllKinds)
        EXPECT_EQ(Hooked(kind), 0) << "event " << static_cast<int>(kind);
    GetParam().press(*this, {0, 0});  // heard by nobody: nothing calls into the destroyed node
}

INSTANTIATE_TEST_SUITE_P(Nodes, LifeCycleTest, ::testing::ValuesIn(kNodes), KindName);

// --- The return ----------------------------------------------------------------------------

// A node on the frame of any row, done when told; it moves items back on request.
class Glider : public GestureNode {
public:
    explicit Glider(const Flow::Interaction::GestureRow& row) : GestureNode(row) {}
    void Return(engine::Transform& item, engine::Vector3 to, float duration) {
        StartReturn(item, to, duration, [this] { ++ended; });
    }
    using GestureNode::StartReturn;
    int ended = 0;
    bool done = false;
    engine::Ref<engine::Collider2D> own;
    engine::LayerMask mask;

protected:
    engine::Ref<engine::Collider2D>& OwnCollider() override { return own; }
    engine::LayerMask& PickMask() override { return mask; }
    bool IsDone() const override { return done; }
};

// The return's variants, each from (0, 0) back to (0, -3), looked at after three frames.
struct ReturnCase {
    const char* name;
    bool inclusive;
    bool fromReleasePoint;
    float duration;
    float timeScale;
    float endY;
    bool ended;
};
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class ReturnTest : public GestureTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, ReturnNeverDividesByAnEmptyDurationAndLandsOnTheStart) {
    const ReturnCase& c = GetParam();
    static Flow::Interaction::GestureRow row;
    row.returnRule.inclusiveBound = c.inclusive;
    row.returnRule.fromReleasePoint = c.fromReleasePoint;
    auto* glider = engine::GameObject::Create("Glider")->AddComponent<Glider>(row);
    auto* item = engine::GameObject::Create("Item")->transform();
    engine::Time::SetTimeScale(c.timeScale);
    glider->Return(*item, {0, -3, 0}, c.duration);
    Step(3);
    EXPECT_FALSE(std::isnan(item->position().y));
    EXPECT_FLOAT_EQ(c.endY, item->position().y);
    EXPECT_EQ(glider->ended, c.ended ? 1 : 0) << "the end work runs once, at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnTest,
    ::testing::Values(
        ReturnCase{"BelowZeroStaysAtTheDrop", false, false, 0, 1, 0, true},
        ReturnCase{"BelowNegativeStaysAtTheDrop", false, false, -1, 0, 0, true},
        ReturnCase{"UpToZeroAtTimeScaleZeroLands", true, true, 0, 0, -3, false},
        ReturnCase{"UpToNegativeAtTimeScaleZeroStays", true, true, -1, 0, 0, true},
        ReturnCase{"FrozenTimeHoldsIt", false, false, 1, 0, 0, false},
        ReturnCase{"FromTheCurrentPointLands", false, false, 2 * GestureTest::kFrame, 1, -3, true},
        ReturnCase{"FromTheReleasePointLands", true, true, 2 * GestureTest::kFrame, 1, -3, true}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

class GliderTest : public GestureTest {
public:
    Glider* Make(const Flow::Interaction::GestureRow& row) {
        auto* glider = engine::GameObject::Create("Glider")->AddComponent<Glider>(row);
        glider->own = Box("Own", {0, 0, 0.5f});
        return glider;
    }
};

TEST_F(GliderTest, ReturnsGoBackInTheCoordinatesTheNodeChooses) {
    static const Flow::Interaction::GestureRow row;
    Glider* glider = Make(row);
    auto* parent = engine::GameObject::Create("Shelf")->transform();
    parent->SetPosition({5, 0, 0});
    auto* item = engine::GameObject::Create("Item", parent)->transform();
    item->SetLocalPosition({1, 1, 0});
    glider->StartReturn(*item, {0, -3, 0}, kFrame, Flow::Interaction::ReturnSpace::Local);
    Step();
    EXPECT_EQ(item->localPosition(), engine::Vector3(0, -3, 0));
    glider->StartReturn(*item, {0, -3, 0}, kFrame, Flow::Interaction::ReturnSpace::World);
    Step();
    EXPECT_EQ(item->position(), engine::Vector3(0, -3, 0));

    auto* card = engine::RectTransform::Of(*engine::GameObject::Create("Card"));
    card->SetAnchoredPosition({40, 80});
    glider->StartReturn(*card, engine::Vector2(-10, 20), 2 * kFrame);
    Step();
    EXPECT_EQ(card->anchoredPosition(), engine::Vector2(15, 50)) << "half way";
    Step();
    EXPECT_EQ(card->anchoredPosition(), engine::Vector2(-10, 20));
    EXPECT_THROW(glider->StartReturn(*item, {}, 1, Flow::Interaction::ReturnSpace::Anchored),
                 std::invalid_argument);
}

// The own collider through a run to its end, by the row: whether each step switches it, and
// whether onEndRun already sees it off.
TEST_F(GliderTest, TheRowSaysWhichStepsSwitchTheOwnCollider) {
    using Flow::Interaction::EndSwitch;
    using Flow::Interaction::OwnColliderSwitch;
    struct Case {
        OwnColliderSwitch steps;
        EndSwitch end;
        const char* states;  // after init, once begun, at onEndRun, after the end ('1' on)
    };
    for (const Case& c :
         {Case{{}, EndSwitch::AfterEndRun, "0110"}, Case{{}, EndSwitch::BeforeEndRun, "0100"},
          Case{{false, false, false}, EndSwitch::AfterEndRun, "1111"},
          Case{{true, true, false}, EndSwitch::AfterEndRun, "0111"}}) {
        Flow::Interaction::GestureRow row;
        row.ownSwitch = c.steps;
        row.endSwitch = c.end;
        Glider* glider = Make(row);
        std::string states;
        auto note = [&] { states += glider->own->enabled() ? '1' : '0'; };
        glider->onEndRun.AddListener(note);
        glider->Init(source.Token()).GetResult();
        note();
        engine::Task<> run = glider->Run(source.Token());
        note();
        glider->done = true;
        Step();
        ASSERT_TRUE(run.IsSucceeded());
        note();
        EXPECT_EQ(states, c.states);
    }
}

TEST_F(GliderTest, AFingerIsReadAtTheDepthTheRowNames) {
    using Flow::Interaction::FingerDepth;
    struct Case {
        FingerDepth depth;
        float z;  // of the point under the finger; the camera stands at z = -10
    };
    for (const Case& c : {Case{FingerDepth::CameraZ, -20}, Case{FingerDepth::AbsoluteCameraZ, 0},
                          Case{FingerDepth::OwnScreenDepth, 0.5f}, Case{FingerDepth::Fixed, 2}}) {
        Flow::Interaction::GestureRow row;
        row.depth = c.depth;
        row.fixedDepth = 12;
        Glider* glider = Make(row);
        glider->Init(source.Token()).GetResult();
        std::vector<engine::Vector3> points;
        engine::Touch::OnFingerDown().Add(&points, [&](const engine::Finger& f) {
            points.push_back(glider->GetFingerWorldPosition(f));
        });
        TapAt(1, 2);
        engine::Touch::OnFingerDown().Remove(&points);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_NEAR(points[0].x, 1, 1e-4);
        EXPECT_NEAR(points[0].y, 2, 1e-4);
        EXPECT_NEAR(points[0].z, c.z, 1e-4) << static_cast<int>(c.depth);
    }
}

}  // namespace
}  // namespace test
