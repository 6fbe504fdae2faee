/*
 * Plays presses, drags and releases on a picture that grows and turns while it is held and may be
 * dropped on a main target or on extra hooks. The tests follow which area takes the drop, then the
 * tweens after it: scale back, turn back, snap or return. Durations are set in frames, so a test
 * can step into the middle of a tween, look at it, and then step past its end. Fields are set
 * before the node is initialised; positions and active states of the areas may also change
 * afterwards. The journal keeps the order of the events.
 */
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/interaction/DragAndScaleAtPickUp.h"

namespace test {
namespace {

using Flow::Interaction::DragAndScaleAtPickUp;
using Journal = std::vector<std::string>;

// A small picture at (0, -3) to hang on the nail at (3, 2); two extra hooks at (-3, 2) and
// (-3, 2.5), overlapping, the second drawn in front.
class ScaleTest : public GestureTest {
public:
    // A layer index; the node takes a mask, so it is given as 1 << 8.
    static constexpr int kDraggable = 8;

    ScaleTest() {
        engine::LayerMask::SetLayerName(kDraggable, "Draggable");
        picture = Box("Picture", {0, -3, 0}, kDraggable);
        graphic = picture->gameObject()->AddComponent<engine::SpriteRenderer>();
        nail = Box("Nail", {3, 2, 0});
        hooks = {Box("Hook", {-3, 2, 0}), Box("FrontHook", {-3, 2.5f, 0})};
        // The order 5 also serves the snap tests, which check that the picture takes it over from
        // this hook.
        hooks[1]->gameObject()->AddComponent<engine::SpriteRenderer>()->sortingOrder = 5;
        drag = engine::GameObject::Create("Drag")->AddComponent<DragAndScaleAtPickUp>();
        drag->draggable = picture;
        drag->graphic = graphic;
        drag->target = nail;
        drag->extraColliders = {hooks[0], hooks[1]};
        drag->draggableLayer = 1 << kDraggable;
        drag->audioName = "Pick";
        // Held, the picture is twice its size, so a scale between 1 and 2 shows a tween under way.
        drag->scaleValue = {2, 2, 1};
        drag->pickUpScaleDuration = 4 * kFrame;
        drag->releaseScaleDuration = 4 * kFrame;
        drag->expectedRotation = {0, 0, 10};
        drag->rotationDuration = 4 * kFrame;
        drag->onStartDrag.AddListener([this] { journal.push_back("onStartDrag"); });
        drag->onEndDrag.AddListener([this] { journal.push_back("onEndDrag"); });
        drag->onDragSuccess.AddListener([this] { journal.push_back("onDragSuccess"); });
        drag->onSnapToTargetComplete.AddListener([this] { journal.push_back("onSnapComplete"); });
    }

    // Init is finished and its failures thrown here; the returned task is the run, which completes
    // on a successful drop.
    engine::Task<> InitAndRun() {
        drag->Init(source.Token()).GetResult();
        return drag->Run(source.Token());
    }
    // Returns with the release handled but the tweens it started possibly still going, so tests
    // step further frames to see them end.
    void DragFromTo(engine::Vector2 from, engine::Vector2 to, int frames = 4) {
        driver().NewFinger().Down(Screen(from.x, from.y)).MoveTo(Screen(to.x, to.y), frames).Up();
        driver().Run(kFrame);
    }
    engine::Transform& Item() const { return *picture->transform(); }
    float Turn() const { return Item().eulerAngles().z; }

    engine::BoxCollider2D* picture = nullptr;
    engine::SpriteRenderer* graphic = nullptr;
    engine::BoxCollider2D* nail = nullptr;
    std::vector<engine::BoxCollider2D*> hooks;
    DragAndScaleAtPickUp* drag = nullptr;
    Journal journal;
};

// The press and the release happen at the same point, so the drop is judged where the picture
// already lies, with no drag in between.
TEST_F(ScaleTest, ATapPicksUpAndLetsGoAtTheItemsOwnPlace) {
    engine::Task<> run = InitAndRun();
    EXPECT_TRUE(nail->enabled());
    EXPECT_TRUE(hooks[0]->enabled());
    hooks[0]->transform()->SetPosition({0, -3, 0});  // a hook right under the picture
    TapAt(0, -3);
    EXPECT_EQ(journal, (Journal{"onStartDrag", "onEndDrag", "onDragSuccess"}));
    EXPECT_EQ(sounds->played, Journal{"Pick"});
    EXPECT_EQ(drag->TargetTrans(), hooks[0]->transform());
    EXPECT_FALSE(hooks[0]->gameObject()->activeSelf()) << "a used area is switched off";
    // The picture's collider goes off with the success, so it cannot be picked up again.
    EXPECT_FALSE(picture->enabled());
    // More than the four frames of each tween, so both scale and turn have come to rest.
    Step(10);
    EXPECT_FLOAT_EQ(1, Item().localScale().x) << "scaled back by the release tween";
    EXPECT_NEAR(10, Turn(), 1e-3) << "a success keeps the pick-up turn";
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_FALSE(picture->enabled());
    EXPECT_TRUE(nail->enabled()) << "the areas' colliders stay on";
}

// Where the picture is let go, and which area takes it.
struct DropCase {
    const char* name;
    engine::Vector2 at;
    bool nailActive, firstHookActive;
    bool hookUnderTheNail;  // the first hook moved onto the nail
    int winner;             // -1 none, 0 the nail, 1 and 2 the hooks
};
// Googletest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleDropTest : public ScaleTest, public ::testing::WithParamInterface<DropCase> {};

// Where several areas lie under the picture, the order of choice decides: first the nail, then the
// hooks in list order. FrontHook is drawn in front, yet at (-3, 2.25) the first hook wins while it
// is active.
TEST_P(ScaleDropTest, TheTargetBeatsTheHooksAndTheFirstActiveHookWins) {
    const DropCase& c = GetParam();
    if (c.hookUnderTheNail) hooks[0]->transform()->SetPosition({3, 2, 0});
    nail->gameObject()->SetActive(c.nailActive);
    hooks[0]->gameObject()->SetActive(c.firstHookActive);
    engine::Task<> run = InitAndRun();
    DragFromTo({0, -3}, c.at);
    engine::BoxCollider2D* expected =
        c.winner < 0 ? nullptr : (c.winner == 0 ? nail : hooks[static_cast<size_t>(c.winner - 1)]);
    EXPECT_EQ(drag->IsDragged(), c.winner >= 0);
    EXPECT_EQ(drag->TargetTrans(), expected ? expected->transform() : nullptr);
    if (expected) {
        EXPECT_FALSE(expected->gameObject()->activeSelf()) << "used up";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleDropTest,
    ::testing::Values(DropCase{"NailBeforeAHookOverIt", {3, 2}, true, true, true, 0},
                      DropCase{"FirstOfTwoHooks", {-3, 2.25f}, true, true, false, 1},
                      DropCase{"SwitchedOffHookNeverTakes", {-3, 2.25f}, true, false, false, 2},
                      DropCase{"SwitchedOffNailLetsTheHookTake", {3, 2}, false, true, true, 1},
                      DropCase{"SwitchedOffNailAlone", {3, 2}, false, true, false, -1},
                      DropCase{"Nowhere", {0, 0}, true, true, false, -1}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// With the finger at (3, 2) the picture is at (3, 3.5), clear of the nail, and it stays there. The
// second drag therefore starts at (3, 3.5) and ends with the finger at (3, 0.5), which puts the
// picture at (3, 2).
TEST_F(ScaleTest, WithAnOffsetThePictureNotTheFingertipMustBeOverTheArea) {
    drag->offset = {0, 1.5f, 0};
    engine::Task<> run = InitAndRun();
    DragFromTo({0, -3}, {3, 2});  // the fingertip on the nail, the picture above it
    EXPECT_FALSE(drag->IsDragged());
    DragFromTo({3, 3.5f}, {3, 0.5f});  // now the picture hangs on the nail
    EXPECT_TRUE(drag->IsDragged());
}

// From 350 to 10 degrees is 20 degrees across zero. Tweening the plain numbers would swing the
// picture 340 degrees the other way, through 180.
TEST_F(ScaleTest, AFailedDropTurnsBackTheShortestWay) {
    Item().SetEulerAngles({0, 0, 350});
    // Without the return the position stays as dropped, and the turn is the one thing that goes
    // back.
    drag->returnToStart = false;
    engine::Task<> run = InitAndRun();
    EXPECT_NEAR(350, drag->InitialRotation().z, 1e-3);
    // Held for six frames, longer than the four of the turn, so the pick-up turn ends before the
    // release.
    driver().NewFinger().Down(Screen(0, -3)).Hold(6).Up();
    Step(3);
    // On the way from 350 to 10 the short way stays near 0, never near 180.
    auto shortWay = [](float a) { return a <= 10.001f || a >= 349.999f; };
    const float half = Turn();
    // More than one degree from either end shows that the turn is really under way and has not
    // jumped.
    EXPECT_TRUE(shortWay(half) && std::abs(half - 350) > 1 && std::abs(half - 10) > 1) << half;
    Step(4);
    EXPECT_NEAR(10, Turn(), 1e-3);
    driver().Run(kFrame);
    Step(2);
    const float back = Turn();
    EXPECT_TRUE(shortWay(back) && std::abs(back - 350) > 1 && std::abs(back - 10) > 1) << back;
    Step(4);
    EXPECT_NEAR(350, Turn(), 1e-3);
    EXPECT_FLOAT_EQ(0, Item().position().x) << "left where it was dropped";
}

// A release tween of 20 frames is cut into after a few, so the scale is somewhere between 2 and 1
// when the next press comes.
TEST_F(ScaleTest, APressDuringTheReleaseTweensStartsFromWhereTheyAre) {
    drag->releaseScaleDuration = 20 * kFrame;
    engine::Task<> run = InitAndRun();
    driver().NewFinger().Down(Screen(0, -3)).Hold(6).Up();
    driver().Run(kFrame);
    Step(5);
    const float mid = Item().localScale().x;
    // These limits make sure the scale is still between its ends; otherwise the check for a jump
    // would prove nothing.
    ASSERT_GT(mid, 1.05f);
    ASSERT_LT(mid, 1.95f);
    driver().NewFinger().Down(Screen(0, -3)).Hold(8);
    Step(1);
    EXPECT_GE(Item().localScale().x, mid - 1e-3) << "no jump back to the start scale";
    // Enough for the four frames of the pick-up tween, which ends at the full held scale from
    // wherever it began.
    Step(6);
    EXPECT_NEAR(2, Item().localScale().x, 1e-3);
}

// The return lasts a whole second and only a few frames have passed, so the picture is still on
// its way from y = 0 to -3 when it is pressed again.
TEST_F(ScaleTest, APickUpStopsTheReturnUnderWay) {
    drag->returnToStart = true;
    drag->returnDuration = 1;
    engine::Task<> run = InitAndRun();
    DragFromTo({0, -3}, {0, 0});
    Step(3);
    const engine::Vector3 at = Item().position();
    ASSERT_LT(at.y, 0);
    // The finger goes down exactly where the picture is and does not move, so any change of y
    // would come from a return still running.
    driver().NewFinger().Down(Screen(at.x, at.y)).Hold(10);
    Step(8);
    EXPECT_NEAR(at.y, Item().position().y, 1e-4) << "only the finger moves it";
}

// The glides by their durations, looked at right after the release and one frame later.
struct GlideCase {
    const char* name;
    bool success;
    float duration;
    float yAtOnce, yNextFrame;
    bool eventAtOnce;
};
void PrintTo(const GlideCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleGlideTest : public ScaleTest, public ::testing::WithParamInterface<GlideCase> {};

// A duration of zero still waits for the next frame, while a negative one leaves the picture where
// it was dropped. For a snap the completion event comes either way: at once when negative, and not
// yet at the release when zero.
TEST_P(ScaleGlideTest, ZeroTakesOneFrameAndNegativeDoesNotMove) {
    const GlideCase& c = GetParam();
    drag->snapToTarget = true;
    drag->snapDuration = c.duration;
    drag->returnToStart = true;
    drag->returnDuration = c.duration;
    engine::Task<> run = InitAndRun();
    // 2.3 is within the nail's area but off its centre at 2, so a snap shows as a move of 0.3. A
    // failed drop at 0 would return to -3.
    const float dropY = c.success ? 2.3f : 0;
    driver().NewFinger().Down(Screen(0, -3)).MoveTo(Screen(c.success ? 3 : 0, dropY), 2).Up();
    // These frames play the two-frame move and end on the release, so the next check sees the
    // picture before any glide has moved it.
    Step(4);
    EXPECT_NEAR(c.yAtOnce, Item().position().y, 1e-4);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "onSnapComplete"), c.eventAtOnce ? 1 : 0);
    Step();
    EXPECT_NEAR(c.yNextFrame, Item().position().y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleGlideTest,
                         ::testing::Values(GlideCase{"SnapZero", true, 0, 2.3f, 2, false},
                                           GlideCase{"SnapNegative", true, -1, 2.3f, 2.3f, true},
                                           GlideCase{"ReturnZero", false, 0, 0, -3, false},
                                           GlideCase{"ReturnNegative", false, -1, 0, 0, false}),
                         [](const ::testing::TestParamInfo<GlideCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScaleTest, SnapOntoAHookTakesItsSortingOrder) {
    drag->snapToTarget = true;
    drag->snapDuration = 2 * kFrame;
    engine::Task<> run = InitAndRun();
    // With the first hook off, the drop at (-3, 2.5) goes to the front hook, the one with a
    // sorting order to copy.
    hooks[0]->gameObject()->SetActive(false);
    DragFromTo({0, -3}, {-3, 2.5f});
    // The order is not taken at the drop but when the snap ends, so during the glide the picture
    // keeps its own.
    EXPECT_EQ(graphic->sortingOrder, 0);
    Step(4);
    EXPECT_EQ(journal.back(), "onSnapComplete");
    EXPECT_EQ(graphic->sortingOrder, 5);
    EXPECT_FLOAT_EQ(2.5f, Item().position().y);
    EXPECT_EQ(graphic->sortingLayerID, engine::SortingLayers::kDefaultId);
}

// No glide runs here, so the copy of the order and the event must not depend on a tween finishing.
TEST_F(ScaleTest, ANegativeSnapCopiesTheSortingOrderAtOnce) {
    drag->snapToTarget = true;
    drag->snapDuration = -1;
    engine::Task<> run = InitAndRun();
    hooks[0]->gameObject()->SetActive(false);
    DragFromTo({0, -3}, {-3, 2.5f});
    EXPECT_EQ(journal.back(), "onSnapComplete");
    EXPECT_EQ(graphic->sortingOrder, 5);
    EXPECT_FLOAT_EQ(2.5f, Item().position().y) << "left where it was dropped";
}

TEST_F(ScaleTest, ForceCompleteDragGlidesOntoTheTargetEvenWhenItIsOff) {
    drag->snapToTarget = true;
    // A snap of 100 seconds could not end within the test, so reaching the nail proves that the
    // forced duration has replaced it.
    drag->snapDuration = 100;
    drag->forcedCompletedSnapDuration = 2 * kFrame;
    engine::Task<> run = InitAndRun();
    nail->gameObject()->SetActive(false);
    drag->ForceCompleteDrag();
    // No press took place, so the success comes without a start or an end of a drag.
    EXPECT_EQ(journal, Journal{"onDragSuccess"});
    EXPECT_FLOAT_EQ(2 * kFrame, drag->SnapToTargetDuration());
    EXPECT_FALSE(picture->enabled());
    // Covers the two frames of the glide and the four of the turn, which a forced success makes as
    // well.
    Step(4);
    EXPECT_FLOAT_EQ(3, Item().position().x);
    EXPECT_FLOAT_EQ(2, Item().position().y);
    EXPECT_NEAR(10, Turn(), 1e-3);
    EXPECT_TRUE(run.IsSucceeded());

    // A second run completes at once: the flag is never cleared.
    run = drag->Run(source.Token());
    Step(2);
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(ScaleTest, BindableHelpersSetTheGlideAndClearThePress) {
    engine::Task<> run = InitAndRun();
    driver().NewFinger().Down(Screen(0, -3)).Hold(3);
    Step(2);
    ASSERT_TRUE(drag->IsFingerDownInsideDraggable());
    // Cleared while the finger is still down, so the release that follows finds no press to end
    // and must not fire onEndDrag.
    drag->ResetFingerState();
    drag->SetSnapToTargetDuration(0.5f);
    EXPECT_FALSE(drag->IsFingerDownInsideDraggable());
    EXPECT_FLOAT_EQ(0.5f, drag->SnapToTargetDuration());
    driver().Run(kFrame);
    EXPECT_EQ(journal, Journal{"onStartDrag"}) << "the release no longer ends a press";
}

}  // namespace
}  // namespace test
