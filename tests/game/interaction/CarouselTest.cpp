/*
 * Drives carousels frame by frame and reads back the order of their items, the id in the middle
 * and the world offset of the middle item. The first tests call the moves directly; the level
 * tests put a swipe node and an answer check on top, so a finger's path ends in a turned row, a
 * sound, a reward or a wrong answer. Moves are tasks that advance only as frames are stepped, so a
 * test finishes one before it reads the row. Setup problems are expected to surface as exceptions
 * from validation or initialisation.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "CarouselFixture.h"
#include "game/interaction/SwipeLeftRightAndMove.h"
#include "game/levels/ActionListHint.h"
#include "game/levels/CheckCorrectAnswerLevel039.h"

namespace test {
namespace {

using Flow::Interaction::SwipeLeftRightAndMove;
using Names = std::vector<std::string>;

// The id is the number after the underscore, so the middle of the five items, A_3, gives the id 3
// at the start.
const Names kFive{"A_1", "A_2", "A_3", "A_4", "A_5"};

// A turn shows a neighbour and then moves one end item round to the other end, so the centred item
// is again the middle child. The canvas scale of 0.01 makes world and canvas coordinates differ a
// hundredfold, which would expose a mix-up of the two when the content snaps back.
TEST_F(CarouselTest, MovesWrapTheRowAndKeepTheMiddleOnTheViewportUnderACanvasScale) {
    CenterScrollViewItem* c = Carousel("C", kFive);
    EXPECT_EQ(c->GetIdOfCenter(), 3);
    // Taken before any move, because the content must return to this same anchored position once
    // the row has wrapped.
    const engine::Vector2 rest = c->scrollRect->content->anchoredPosition();

    engine::Task<> next = c->MoveNext();
    Finish(next);
    EXPECT_EQ(c->GetIdOfCenter(), 4);
    EXPECT_EQ(Order(*c), (Names{"A_2", "A_3", "A_4", "A_5", "A_1"}));
    EXPECT_NEAR(MiddleX(*c), 0, 1e-4f) << "the centred item stays on the viewport's origin";
    EXPECT_NEAR(c->scrollRect->content->anchoredPosition().x, rest.x, 1e-3f)
        << "the content snaps back in its own coordinates, not in world ones";

    // A second carousel, 2 world units higher, starts from the untouched row, so the backward move
    // is judged alone: A_5 comes round to the front and A_2 becomes the middle.
    CenterScrollViewItem* d = Carousel("D", kFive, 2);
    engine::Task<> prev = d->MovePrev();
    Finish(prev);
    EXPECT_EQ(d->GetIdOfCenter(), 2);
    EXPECT_EQ(Order(*d), (Names{"A_5", "A_1", "A_2", "A_3", "A_4"}));
    EXPECT_NEAR(MiddleX(*d), 0, 1e-4f);
}

// Had the cut move wrapped as well, A_1 would have gone to the end and come back to the front,
// leaving the starting order. One wrap, by the second move's own step, brings A_5 to the front.
TEST_F(CarouselTest, AMoveCutShortByANewOneDoesNotWrapAndEachWrapsByItsOwnStep) {
    CenterScrollViewItem* c = Carousel("C", kFive);
    engine::Task<> first = c->MoveNext();
    Step(2);
    engine::Task<> second = c->MovePrev();
    Finish(second);
    // The cut move must still complete, and without an error, so that whoever awaits it is not
    // left hanging.
    Finish(first);
    // The cut move stopped part way; the new one centred the left neighbour of the unwrapped row.
    EXPECT_EQ(Order(*c), (Names{"A_5", "A_1", "A_2", "A_3", "A_4"}));
    EXPECT_EQ(c->GetIdOfCenter(), 2);
    EXPECT_NEAR(MiddleX(*c), 0, 1e-4f);
}

TEST_F(CarouselTest, CarouselsThatCannotTurnOrNameNoIdFailTheStartNamingThem) {
    struct Case {
        Names items;
        const char* says;
    } cases[] = {
        {{"A_1", "A_2"}, "has 2 items"},
        {{"A_1", "Apple", "A_3"}, "'Apple' has no id"},
        {{"A_1", "A_x2", "A_3"}, "'A_x2' has no id"},
    };
    // Both the reason and the carousel's name must be in the message, so that a level with several
    // carousels shows which one is wrong.
    for (const Case& k : cases) {
        CenterScrollViewItem* c = Carousel("Broken", k.items);
        try {
            c->Validate();
            ADD_FAILURE() << k.says;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("carousel 'Broken'"), std::string::npos);
        }
        // The broken carousel is removed and a frame stepped before the next one is built under
        // the same name.
        engine::Object::Destroy(c->gameObject());
        Step();
    }
    // The number may stand between two underscores; the text after it does not spoil the id.
    EXPECT_EQ(CenterScrollViewItem::IdOfName("Item_12_b"), 12);
    EXPECT_NO_THROW(Carousel("Fine", kFive)->Validate());

    // The swipe and the check both check their carousels when the level initialises them.
    CenterScrollViewItem* two = Carousel("Two", {"A_1", "A_2"});
    auto* check = engine::GameObject::Create("Check")->AddComponent<CheckCorrectAnswerLevel039>();
    check->centerScrollViewItems = {two};
    check->correctAction = engine::GameObject::Create("Correct")->AddComponent<CountingNode>();
    // Init hands back a task, so the exception is looked for in GetResult.
    EXPECT_THROW(check->Init(source.Token()).GetResult(), std::invalid_argument);
    auto* swipe = engine::GameObject::Create("Swipe")->AddComponent<SwipeLeftRightAndMove>();
    swipe->area = Box("Area", {0, 0, 0});
    swipe->centerScrollViewItem = two;
    swipe->checkNode = check;
    EXPECT_THROW(swipe->Init(source.Token()).GetResult(), std::invalid_argument);
}

// A level with one carousel, its check and its swipe, already initialised. Tests start the swipe's
// run themselves, since some need a token of their own, and may swap the check's carousels
// afterwards.
class CarouselLevelTest : public CarouselTest {
public:
    CarouselLevelTest() {
        area = Box("Area", {0, 0, 0});
        // The same 5 x 1 as the viewport: x from -2.5 to 2.5 and y from -0.5 to 0.5. The swipe
        // cases choose their start points by these edges.
        area->size = {5, 1};
        carousel = Carousel("C", kFive);
        check = engine::GameObject::Create("Check")->AddComponent<CheckCorrectAnswerLevel039>();
        check->centerScrollViewItems = {carousel};
        correct = engine::GameObject::Create("Correct")->AddComponent<CountingNode>();
        check->correctAction = correct;
        hint = engine::GameObject::Create("Hint")->AddComponent<ActionListHint>();
        check->hint = hint;
        swipe = engine::GameObject::Create("Swipe")->AddComponent<SwipeLeftRightAndMove>();
        swipe->area = area;
        swipe->minDistance = 1;
        swipe->centerScrollViewItem = carousel;
        swipe->checkNode = check;
        swipe->audioName = "Whoosh";
        swipe->Init(source.Token()).GetResult();
        // The gesture scene's band at the top is the interface again (the canvas put its own
        // test in).
        engine::Touch::Current().SetGuiTest([](const engine::Vector2& p) { return p.y >= 900; });
    }

    engine::BoxCollider2D* area = nullptr;
    CenterScrollViewItem* carousel = nullptr;
    CheckCorrectAnswerLevel039* check = nullptr;
    CountingNode* correct = nullptr;
    ActionListHint* hint = nullptr;
    SwipeLeftRightAndMove* swipe = nullptr;
};

TEST_F(CarouselLevelTest, ASidewaysSwipeFromInsideTurnsTheCarouselTheFingersWay) {
    // The start point decides whether a swipe counts, not where it leads: (2, 0) is inside, though
    // the finger is already outside at the halfway point (3, 0.6). The path from (-3, 2) is long
    // and mostly sideways, so its start alone rules it out. At 45 degrees neither direction
    // prevails, and 0.8 is under the minimum distance of 1.
    struct Case {
        const char* what;
        engine::Vector2 from, to;
        bool recognised;
        int middle;
    } cases[] = {
        {"left, from inside", {0, 0}, {-2, 0.5f}, true, 4},
        {"right, from inside, told outside the area", {2, 0}, {4, 1.2f}, true, 2},
        {"45 degrees", {0, 0}, {2, 2}, false, 3},
        {"from outside, crossing in", {-3, 2}, {3, 0}, false, 3},
        {"too short", {0, 0}, {0.8f, 0}, false, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A token source for each case, so that a run which recognised nothing can be cancelled
        // without ending the fixture's own source.
        engine::CancellationTokenSource level;
        engine::Task<> run = swipe->Run(level.Token());
        EXPECT_TRUE(area->enabled());
        Down(k.from.x, k.from.y);
        Move((k.from.x + k.to.x) / 2, (k.from.y + k.to.y) / 2);
        Move(k.to.x, k.to.y);
        // The finger stays down during these frames, so a swipe must be recognised from its
        // movement, without waiting for the release.
        for (int i = 0; i < 30 && !run.IsCompleted(); ++i) Step();
        Up(k.to.x, k.to.y);
        EXPECT_EQ(run.IsCompleted(), k.recognised);
        EXPECT_EQ(carousel->GetIdOfCenter(), k.middle);
        if (run.IsCompleted()) {
            run.GetResult();
            EXPECT_FALSE(area->enabled());
            EXPECT_EQ(sounds->played.back(), "Whoosh");
            // Back to the start for the next case.
            engine::Task<> back = k.middle == 4 ? carousel->MovePrev() : carousel->MoveNext();
            Finish(back);
        } else {
            level.Cancel();
            Step();
        }
    }
}

// The point (0, 4.5) is also outside the swipe area, so if the second touch were taken, both the
// area flag and the stored y would change.
TEST_F(CarouselLevelTest, ATouchBegunOverTheInterfaceKeepsTheLastDownPointAndArea) {
    engine::Task<> run = swipe->Run(source.Token());
    Down(0.5f, 0.2f);
    Up(0.5f, 0.2f);
    const engine::Vector3 kept = swipe->FingerDownWorldPos();
    ASSERT_TRUE(swipe->IsInArea());
    Down(0, 4.5f);  // the interface band
    EXPECT_TRUE(swipe->IsInArea());
    EXPECT_FLOAT_EQ(swipe->FingerDownWorldPos().x, kept.x);
    EXPECT_FLOAT_EQ(swipe->FingerDownWorldPos().y, kept.y);
    Up(0, 4.5f);
}

TEST_F(CarouselLevelTest, AllAgreeingRewardsEachIdOnceAndAMixedRowRunsTheWrongAnswer) {
    CenterScrollViewItem* second = Carousel("C2", kFive, 1.5f);
    CenterScrollViewItem* third = Carousel("C3", kFive, 3);
    check->centerScrollViewItems = {carousel, second, third};
    auto* wrong = engine::GameObject::Create("Wrong")->AddComponent<CountingNode>();
    check->wrongAction = wrong;
    // Every row turns back by one, from 3 to 2, so that the three middle ids agree on an answer.
    for (auto* c : {carousel, second, third}) {
        engine::Task<> t = c->MovePrev();
        Finish(t);
    }
    ASSERT_EQ(third->GetIdOfCenter(), 2);

    check->Run(source.Token()).GetResult();
    EXPECT_EQ(correct->runs, 1);
    EXPECT_EQ(check->CorrectAnswers(), (std::set<int>{2}));
    // Hints count from 0 and ids from 1, so finding id 2 removes hint 1.
    EXPECT_EQ(hint->removedHintIndexes, (std::vector<int>{1}));
    // The same agreeing row again runs neither action: the id is already found, yet it is no wrong
    // answer either.
    check->Run(source.Token()).GetResult();
    EXPECT_EQ(correct->runs, 1) << "an id found stays found";
    EXPECT_EQ(hint->removedHintIndexes, (std::vector<int>{1}));
    EXPECT_EQ(wrong->runs, 0);

    engine::Task<> t = third->MoveNext();
    Finish(t);
    check->Run(source.Token()).GetResult();
    EXPECT_EQ(wrong->runs, 1) << "2, 2, 3";
    EXPECT_EQ(correct->runs, 1);
}

}  // namespace
}  // namespace test
