// The two drags judged where their item's pivot is when let go: onto a target, and out of an
// area. One table of drops drives both (a drag out succeeds where a drag onto the target misses).

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/interaction/DragOut.h"
#include "game/interaction/DragSingleTarget.h"
#include "game/interaction/GestureControlNodes.h"

namespace test {
namespace {

using Flow::Interaction::DragOut;
using Flow::Interaction::DragSingleTarget;
using Journal = std::vector<std::string>;

int Interactable() {
    return engine::SortingLayers::NameToID("Interactable");
}

// An item at the origin on the Draggable layer and a unit target at (3, 0).
class DropTest : public GestureTest {
public:
    static constexpr int kDraggable = 8;

    DropTest() {
        engine::LayerMask::SetLayerName(kDraggable, "Draggable");
        item = Box("Item", {0, 0, 0}, kDraggable);
        graphic = item->gameObject()->AddComponent<engine::SpriteRenderer>();
        target = Box("Target", {3, 0, 0}, kOtherLayer);
    }

    // One node of either kind on the item and target, its events in the journal.
    template <class N>
    N* Make() {
        // Relies on both classes using the same names for the fields and events set here; anything
        // else is set by the cases themselves.
        auto* node = engine::GameObject::Create("Drag")->AddComponent<N>();
        node->draggable = item;
        node->target = target;
        node->graphic = graphic;
        node->draggableLayer = 1 << kDraggable;
        node->audioName = "Drag";
        node->onStartDrag.AddListener([this] { journal.push_back("onStartDrag"); });
        node->onEndDrag.AddListener([this] { journal.push_back("onEndDrag"); });
        node->onDragSuccess.AddListener([this] { journal.push_back("onDragSuccess"); });
        return node;
    }
    template <class N>
    engine::Task<> InitAndRun(N& node) {
        node.Init(source.Token()).GetResult();
        return node.Run(source.Token());
    }
    // Picks the item at the origin and lets go at (x, y).
    void DragTo(float x, float y) {
        // The press at (0, 0) has to land on the item, so a case that has moved it puts it back
        // first.
        Down(0, 0);
        Move(x, y);
        Up(x, y);
    }
    float Y() const { return item->transform()->position().y; }

    engine::BoxCollider2D* item = nullptr;
    engine::SpriteRenderer* graphic = nullptr;
    engine::BoxCollider2D* target = nullptr;
    Journal journal;
};

// --- The drop ------------------------------------------------------------------------------

struct DropCase {
    const char* name;
    engine::Vector3 offset;
    engine::Vector2 release;
    float targetZ;
    bool onTarget;  // the pivot is judged inside the target
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

// The item is drawn at the finger plus the offset and judged there: let go at x = 3 with an offset
// of 2 it is at 5, outside; let go at 1 it is at 3, inside. The edge is at 3.5, so 3.52 misses,
// and a target at depth 5 is hit just as one at 0, depth being left out.
const DropCase kDrops[] = {
    {"FingerInsidePivotMovedOut", {2, 0, 0}, {3, 0}, 0, false},
    {"FingerOutsidePivotMovedIn", {2, 0, 0}, {1, 0}, 0, true},
    {"JustPastTheEdge", {0, 0, 0}, {3.52f, 0}, 0, false},
    {"TargetAtAnotherDepth", {0, 0, 0}, {3, 0}, 5, true},
    {"Elsewhere", {0, 0, 0}, {0, 3}, 0, false},
};

class DropTableTest : public DropTest, public ::testing::WithParamInterface<DropCase> {
public:
    template <class N>
    bool Dropped(float targetZ, const engine::Vector3& offset, engine::Vector2 at) {
        target->transform()->SetPosition({3, 0, targetZ});
        N* node = Make<N>();
        node->offset = offset;
        engine::Task<> run = InitAndRun(*node);
        DragTo(at.x, at.y);
        EXPECT_FALSE(node->IsFingerDownInsideDraggable()) << "the release ends the drag";
        bool dragged = node->IsDragged();
        Step();
        EXPECT_EQ(run.IsSucceeded(), dragged) << "a success ends the run at the next poll";
        // One item serves both kinds in turn. The node goes first so that the two do not listen at
        // once, and a hit may have switched the item off, so it is moved home and switched on.
        engine::Object::Destroy(node->gameObject());
        item->transform()->SetPosition({0, 0, 0});
        item->SetEnabled(true);
        Step();
        return dragged;
    }
};

TEST_P(DropTableTest, TheDropIsJudgedAtThePivotEdgesIncluded) {
    const DropCase& c = GetParam();
    // The same drop goes to both kinds with opposite results expected, so a change to the pivot or
    // edge rule of one alone shows as a disagreement.
    EXPECT_EQ(Dropped<DragSingleTarget>(c.targetZ, c.offset, c.release), c.onTarget);
    EXPECT_EQ(Dropped<DragOut>(c.targetZ, c.offset, c.release), !c.onTarget);
}

INSTANTIATE_TEST_SUITE_P(Drops, DropTableTest, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DropTest, TheTargetsEdgesCountAsInside) {
    auto* onto = Make<DragSingleTarget>();
    auto* out = Make<DragOut>();
    // The check methods are called straight, without Init, Run or a finger, so the pivot is
    // exactly on the edge: 3.5 and 0.5 have exact binary values, while a way through screen points
    // might round.
    for (engine::Vector3 at : {engine::Vector3{3.5f, 0, 0}, engine::Vector3{2.5f, -0.5f, 0},
                               engine::Vector3{3.5f, 0.5f, 0}}) {
        item->transform()->SetPosition(at);
        onto->CheckDraggableInTarget();
        out->CheckDraggableOutTarget();
        EXPECT_TRUE(onto->IsDragged()) << at.x << ", " << at.y;
        EXPECT_FALSE(out->IsDragged()) << at.x << ", " << at.y;
    }
}

// --- One drag through ------------------------------------------------------------------------

TEST_F(DropTest, AHitSnapsOntoTheTargetAndTheItemCanNoLongerBePicked) {
    auto* drag = Make<DragSingleTarget>();
    drag->snapToTarget = true;
    // Four frames of glide: the loop below steps three and must not arrive, and the steps after it
    // cover the rest.
    drag->snapDuration = 4 * kFrame;
    drag->onEndRun.AddListener([this] { journal.push_back("onEndRun"); });
    drag->Init(source.Token()).GetResult();
    EXPECT_FALSE(item->enabled());
    EXPECT_FALSE(target->enabled()) << "off until a run begins";
    engine::Task<> run = drag->Run(source.Token());
    EXPECT_TRUE(item->enabled());
    EXPECT_TRUE(target->enabled());
    Down(0, 0);
    Move(2.8f, 0.2f);
    EXPECT_EQ(graphic->sortingLayerID, Interactable());
    Up(2.8f, 0.2f);
    EXPECT_EQ(graphic->sortingLayerID, engine::SortingLayers::kDefaultId);
    EXPECT_FALSE(item->enabled()) << "a hit is final";
    // The target moves on while the item glides to it, and gets it all the same (depth too).
    for (int i = 0; i < 3; ++i) {
        // The target ends at (3, 0.3, 0.5), a place it did not have at the drop, so arriving there
        // takes a glide that reads the position anew as it goes.
        target->transform()->SetPosition({3, 0.1f * static_cast<float>(i + 1), 0.5f});
        Step();
        EXPECT_NE(item->transform()->position(), target->transform()->position()) << i;
    }
    Step(3);
    EXPECT_EQ(item->transform()->position(), engine::Vector3(3, 0.3f, 0.5f));
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(target->enabled()) << "the target stays on";
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndDrag", "onDragSuccess", "onEndRun"}));

    run = drag->Run(source.Token());
    Step();
    EXPECT_TRUE(run.IsSucceeded()) << "a node that has succeeded ends its next run at once";
}

// --- The glides ----------------------------------------------------------------------------

// A miss at (0, 3) with the glide back of each kind; where the item is after the release frame
// and one more, and how often the end event fired.
struct GlideCase {
    const char* name;
    float duration;
    float timeScale;
    float yAtRelease, yAfter;
    int returned;  // onReturnToStart of the drag onto a target
};
void PrintTo(const GlideCase& c, std::ostream* os) {
    *os << c.name;
}

class GlideTest : public DropTest, public ::testing::WithParamInterface<GlideCase> {
public:
    // The drop at (0, 3) is a miss for either kind: the area to drag out of is put there.
    template <class N>
    void Check(N& node, engine::Vector3 targetAt) {
        const GlideCase& c = GetParam();
        target->transform()->SetPosition(targetAt);
        node.returnToStart = true;
        node.returnDuration = c.duration;
        engine::Task<> run = InitAndRun(node);
        Down(0, 0);
        Move(0, 3);
        // Set after the pick-up and the move, so a time scale of 0 affects the glide alone.
        engine::Time::SetTimeScale(c.timeScale);
        Up(0, 3);
        EXPECT_FLOAT_EQ(Y(), c.yAtRelease);
        Step();
        EXPECT_FALSE(std::isnan(Y()));
        EXPECT_FLOAT_EQ(Y(), c.yAfter);
        Step(3);
        EXPECT_FLOAT_EQ(Y(), c.yAfter) << "and there it stays";
        // The time scale is global and would stay at 0 for the cases that follow. The checks above
        // are EXPECTs, which do not leave early, so this line is reached.
        engine::Time::SetTimeScale(1);
    }
};

TEST_P(GlideTest, AnEmptyOrNegativeDurationNeverDividesAndANegativeOneNeverMoves) {
    const GlideCase& c = GetParam();
    auto* drag = Make<DragSingleTarget>();
    int returned = 0;
    drag->onReturnToStart.AddListener([&] { ++returned; });
    Check(*drag, {3, 0, 0});
    EXPECT_EQ(returned, c.returned);
    engine::Object::Destroy(drag->gameObject());
    item->transform()->SetPosition({0, 0, 0});
    Step();
    Check(*Make<DragOut>(), {0, 3, 0});
}

// Zero arrives home a frame after the release and fires the event. Negative stays at y = 3 and
// fires it too. With time stopped, 0 elapsed over a duration of 0 would give NaN if divided; the
// item goes home to 0, but the event does not fire within the steps taken.
INSTANTIATE_TEST_SUITE_P(Durations, GlideTest,
                         ::testing::Values(GlideCase{"Zero", 0, 1, 3, 0, 1},
                                           GlideCase{"Negative", -1, 1, 3, 3, 1},
                                           GlideCase{"ZeroWhilePaused", 0, 0, 3, 0, 0}),
                         [](const ::testing::TestParamInfo<GlideCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DropTest, TheFingerTakesAReturningItemBack) {
    auto* drag = Make<DragSingleTarget>();
    drag->returnToStart = true;
    drag->returnDuration = 10 * kFrame;
    int returned = 0;
    drag->onReturnToStart.AddListener([&] { ++returned; });
    engine::Task<> run = InitAndRun(*drag);
    DragTo(0, 3);
    // Two of the ten frames leave the item between y = 3 and 0, which the two checks on y confirm
    // before the finger takes it.
    Step(2);
    const float y = Y();
    EXPECT_LT(y, 3);
    EXPECT_GT(y, 0);
    Down(0, y);
    Move(-2, -2);
    // Twelve frames are longer than the whole glide, so an old one still running would have moved
    // the item or fired the event by now.
    Step(12);
    EXPECT_EQ(item->transform()->position(), engine::Vector3(-2, -2, 0))
        << "the finger has it, not the glide";
    EXPECT_EQ(returned, 0);
    Up(-2, -2);
    Step(12);
    // The item was picked up the second time at (0, y), yet it returns to the origin: home is
    // where it stood before the first drag, not the last pick-up.
    EXPECT_EQ(item->transform()->position(), engine::Vector3(0, 0, 0)) << "and it goes back";
    // Two returns were begun and one reached its end; the one cut short fires nothing.
    EXPECT_EQ(returned, 1);
}

TEST_F(DropTest, TheGlideOutOfAnAreaBelongsToTheNode) {
    auto make = [this] {
        target->transform()->SetPosition({0, 0, 0});
        auto* drag = Make<DragOut>();
        drag->returnToStart = true;
        drag->returnDuration = 10 * kFrame;
        return drag;
    };
    // Switching the node's object off does not stop it.
    DragOut* drag = make();
    engine::Task<> run = InitAndRun(*drag);
    DragTo(0.2f, 0.3f);
    drag->gameObject()->SetActive(false);
    Step(12);
    EXPECT_EQ(item->transform()->position(), engine::Vector3(0, 0, 0));

    // A level cleaned mid-glide: the node and the item go, and nothing is touched after.
    engine::Object::Destroy(drag->gameObject());
    Step();
    drag = make();
    run = InitAndRun(*drag);
    DragTo(0.2f, 0.3f);
    Step(2);
    engine::Object::Destroy(drag->gameObject());
    engine::Object::Destroy(item->gameObject());
    // There is no position left to compare here: the check is that stepping past the end of the
    // ten-frame glide passes without a destroyed object being used.
    Step(12);

    // The node alone goes: the item stops where it is.
    item = Box("Item", {0, 0, 0}, kDraggable);
    graphic = item->gameObject()->AddComponent<engine::SpriteRenderer>();
    drag = make();
    run = InitAndRun(*drag);
    DragTo(0.2f, 0.3f);
    Step(2);
    engine::Object::Destroy(drag->gameObject());
    Step();
    const engine::Vector3 at = item->transform()->position();
    // Guards the next check: an item already home would also stay in place without the glide
    // having been stopped.
    EXPECT_NE(at, engine::Vector3(0, 0, 0));
    Step(12);
    EXPECT_EQ(item->transform()->position(), at);
}

// --- Sounds --------------------------------------------------------------------------------

TEST_F(DropTest, TheDragOntoATargetPlaysAtPickUpAndStopsOnAMiss) {
    auto* drag = Make<DragSingleTarget>();
    engine::Task<> run = InitAndRun(*drag);
    Down(0, 0);
    EXPECT_EQ(sounds->played, (Journal{"Drag"}));
    Move(0, 3);
    Up(0, 3);
    EXPECT_EQ(sounds->stopped, (Journal{"Drag"}));
    // The miss left the item at (0, 3) because no return is set, so the second press is made
    // there.
    Down(0, 3);
    Move(3, 0);
    Up(3, 0);
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(sounds->played, (Journal{"Drag", "Drag"}));
    EXPECT_EQ(sounds->stopped, (Journal{"Drag"})) << "a hit stops nothing";
}

TEST_F(DropTest, TheDragOutPlaysAfterTheWaitOrAtPickUpAndStopsNothing) {
    for (bool atStart : {false, true}) {
        SCOPED_TRACE(atStart);
        sounds->played.clear();
        item->transform()->SetPosition({0, 0, 0});
        auto* drag = Make<DragOut>();
        drag->playAtStart = atStart;
        engine::Task<> run = InitAndRun(*drag);
        Down(0, 0);
        EXPECT_EQ(sounds->played, atStart ? Journal{"Drag"} : Journal{});
        Move(3, 0);
        Up(3, 0);  // still in the area: a miss
        Down(3, 0);
        Move(0, 3);
        Up(0, 3);
        // The success is set at the release but the run has yet to poll it. With playAtStart off
        // the sound comes after that poll, so once for the two drags instead of once a pick-up.
        EXPECT_FALSE(run.IsCompleted());
        Step();
        EXPECT_TRUE(run.IsSucceeded());
        EXPECT_EQ(sounds->played, atStart ? (Journal{"Drag", "Drag"}) : Journal{"Drag"});
        EXPECT_TRUE(sounds->stopped.empty());
        engine::Object::Destroy(drag->gameObject());
        Step();
    }
}

// --- Forced, and fingers that do not count ---------------------------------------------------

TEST_F(DropTest, AForcedDragEndsWhereItIsWithoutASuccess) {
    auto* drag = Make<DragSingleTarget>();
    drag->snapToTarget = true;
    auto* force = engine::GameObject::Create("Force")
                      ->AddComponent<Flow::Control::ForceDragSingleTargetCompleted>();
    force->dragSingleTarget = drag;
    engine::Task<> run = InitAndRun(*drag);
    Down(0, 0);
    Move(1, 1);
    // The forcing node finishes at once; it marks the drag as ended and leaves the drag's own run
    // to find out on the next frame, here the one that the next Move plays.
    force->Run(source.Token()).GetResult();
    EXPECT_FALSE(run.IsCompleted()) << "seen at the next poll";
    Move(1.5f, 1);
    EXPECT_TRUE(run.IsSucceeded());
    const engine::Vector3 at = item->transform()->position();
    Move(-2, -2);
    Up(-2, -2);
    Step(3);
    EXPECT_EQ(item->transform()->position(), at) << "no longer followed, never snapped";
    EXPECT_EQ(graphic->sortingLayerID, Interactable()) << "left on the dragging layer";
    EXPECT_EQ(journal, (Journal{"onStartDrag"}));

    // A force before the run: its first poll ends it; so does every later run.
    auto* early = Make<DragSingleTarget>();
    force->dragSingleTarget = early;
    early->Init(source.Token()).GetResult();
    force->Run(source.Token()).GetResult();
    // Run twice because the forced state is not cleared by a run. Even then the task is not
    // complete when Run returns: it takes one poll.
    for (int i = 0; i < 2; ++i) {
        run = early->Run(source.Token());
        EXPECT_FALSE(run.IsCompleted());
        Step();
        EXPECT_TRUE(run.IsSucceeded());
    }
}

TEST_F(DropTest, ReleasesThatDidNotPickTheItemAreIgnored) {
    auto* drag = Make<DragSingleTarget>();
    engine::Task<> run = InitAndRun(*drag);
    // A press beside the item, let go on the target.
    Down(-2, 0);
    Move(3, 0);
    Up(3, 0);
    // A second finger let go on the target while the first drags the item.
    Down(0, 0, 1);
    Move(0, 2, 1);
    // The second finger comes up where a drop would be a hit, while the item follows the first at
    // (0, 2); a release counts for the drag when it comes from the finger that picked the item up.
    Down(3, 0, 2);
    Up(3, 0, 2);
    EXPECT_TRUE(drag->IsFingerDownInsideDraggable());
    EXPECT_FALSE(drag->IsDragged());
    EXPECT_EQ(journal, (Journal{"onStartDrag"}));
    // The first finger's lift is what ends the drag, as a miss, since (0, 2) is off the target.
    Up(0, 2, 1);
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndDrag"}));
    EXPECT_FALSE(run.IsCompleted());
}

}  // namespace
}  // namespace test
