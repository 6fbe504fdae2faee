/*
 * Checks the lists that hold a row of items with a current index, and the nodes that step the
 * index or act on the current item. Steps are held inside the row while a directly set index is
 * stored as given, so reading the current item can fail. Most nodes act at once and are checked
 * after GetResult(); the move and the snap run over time and are advanced with Step(), a quarter
 * of a second a frame. The last test covers the camera's sort axis and what is put back when its
 * setter is destroyed.
 */
#include "NodeFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/mechanics/ItemListNodes.h"
#include "game/mechanics/ItemLists.h"

namespace test {
namespace {

class ItemListsTest : public NodeTest {
protected:
    // A list of `n` items "item0".., at x = 0, 1, 2 ...
    TransformsList* List(int n, int startIndex = 0) {
        auto* go = engine::GameObject::Create("list");
        // The object is off while the list is filled, because the start index is taken up on
        // enabling. Switching it on last lets the list see its final fields.
        go->SetActive(false);
        auto* list = go->AddComponent<TransformsList>();
        for (int i = 0; i < n; ++i) {
            auto* item = engine::GameObject::Create("item" + std::to_string(i));
            item->transform()->SetPosition({static_cast<float>(i), 0, 0});
            list->transforms.emplace_back(item->transform());
        }
        list->startIndex = startIndex;
        go->SetActive(true);
        return list;
    }
    // For nodes whose list field is called transforms. Those that name it otherwise are set up by
    // hand in their tests.
    template <class N>
    N* On(TransformsList* list) {
        auto* node = Make<N>("node");
        node->transforms = list;
        return node;
    }
};

TEST_F(ItemListsTest, StepsStayInsideTheRowAndEnablingStartsOver) {
    TransformsList* list = List(5, 2);
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    auto* step = On<IncreaseIndexFromTransformList>(list);
    std::vector<int> seen;
    // From 2 the default step of 1 gives 3 and 4, and then the index stays on the last item.
    for (int i = 0; i < 5; ++i) {
        step->Run(source.Token()).GetResult();
        seen.push_back(list->GetCurrentIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 4, 4, 4}));
    // 4 - 9 = -5, which is held at 0.
    step->step = -9;
    step->Run(source.Token()).GetResult();
    EXPECT_EQ(list->GetCurrentIndex(), 0);

    list->SetIndex(3);
    // Switching off and on drops the 3 and goes back to the start index, 2.
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(list->GetCurrentIndex(), 2);

    // An empty row leaves 0, and far steps do not wrap round.
    TransformsList* empty = List(0);
    empty->IncreaseIndex(3);
    EXPECT_EQ(empty->GetCurrentIndex(), 0);
    // The sum, 4294966000, does not fit a 32-bit int. The step must be held at the last item, 4,
    // and not come out negative and land on 0.
    list->SetIndex(2147483000);
    list->IncreaseIndex(2147483000);
    EXPECT_EQ(list->GetCurrentIndex(), 4);
}

TEST_F(ItemListsTest, APositionOutsideTheRowFailsTheNextRead) {
    TransformsList* list = List(3);
    // SetIndex() does no range check, so 7 is kept in a row of three and only using the item
    // fails.
    list->SetIndex(7);
    EXPECT_EQ(list->GetCurrentIndex(), 7);
    auto* enable = On<EnableCurrentTransform>(list);
    // Run() itself does not throw; the out_of_range waits in the task for GetResult().
    engine::Task<> run = enable->Run(source.Token());
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_THROW(run.GetResult(), std::out_of_range);
    // A step of 0 moves nothing but still applies the limits, bringing 7 back to the last index,
    // 2.
    list->IncreaseIndex(0);
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    EXPECT_TRUE(On<EnableCurrentTransform>(list)->Run(source.Token()).IsSucceeded());
    list->SetIndex(-1);
    EXPECT_THROW(list->GetCurrentTransform(), std::out_of_range);
}

TEST_F(ItemListsTest, CurrentItemActions) {
    TransformsList* list = List(3, 1);
    // The index does not change in this test, so this reference stays the current item throughout.
    engine::Transform& current = list->GetCurrentTransform();
    On<DisableCurrentTransform>(list)->Run(source.Token()).GetResult();
    EXPECT_FALSE(current.gameObject()->activeSelf());
    On<EnableCurrentTransform>(list)->Run(source.Token()).GetResult();
    EXPECT_TRUE(current.gameObject()->activeSelf());

    auto* place = On<SetPositionAtCurrentTransform>(list);
    place->source = engine::GameObject::Create("frog")->transform();
    place->offset = {0, 0.5f, 0};
    place->Run(source.Token()).GetResult();
    // The item at index 1 stands at x = 1, and the offset adds 0.5 to y.
    EXPECT_EQ(place->source->position(), engine::Vector3(1, 0.5f, 0));

    // Under the current item (and back the other way) without a visible jump.
    auto* parent = Make<SetParentToCurrentTransform>("parent");
    parent->transformsList = list;
    parent->source = place->source;
    parent->Run(source.Token()).GetResult();
    EXPECT_EQ(place->source->parent(), &current);
    // The world position is the same as before the parent was set.
    EXPECT_EQ(place->source->position(), engine::Vector3(1, 0.5f, 0));
    // Detached first, since the reverse run makes the frog the item's parent and the two must not
    // end up under each other. Moving it to (5, 5) shows that the item keeps its own place.
    place->source->SetParent(nullptr);
    place->source->SetPosition({5, 5, 0});
    parent->reverse = true;
    parent->Run(source.Token()).GetResult();
    EXPECT_EQ(current.parent(), place->source.get());
    EXPECT_EQ(current.position(), engine::Vector3(1, 0, 0));
}

TEST_F(ItemListsTest, SortingOrderFollowsTheCurrentRenderer) {
    auto* go = engine::GameObject::Create("renderers");
    auto* list = go->AddComponent<RendererList>();
    for (int order : {3, 7, 11}) {
        auto* r = engine::GameObject::Create("stone")->AddComponent<engine::SpriteRenderer>();
        r->sortingOrder = order;
        list->renderers.emplace_back(r);
    }
    auto* frog = engine::GameObject::Create("frog")->AddComponent<engine::SpriteRenderer>();
    // Differs from the stones' untouched layer, so copying the layer along with the order would
    // show.
    frog->sortingLayerID = 5;
    auto* step = Make<IncreaseIndexRendererList>("step");
    step->rendererList = list;
    auto* follow = Make<SetSortingOrderFollowCurrentRenderer>("follow");
    follow->rendererList = list;
    follow->target = frog;
    std::vector<int> orders;
    // Each round reads before it steps: indices 0, 1 and 2 give 3, 7 and 11, and the last step is
    // held at 2, giving 11 again.
    for (int i = 0; i < 4; ++i) {
        follow->Run(source.Token()).GetResult();
        orders.push_back(frog->sortingOrder);
        step->Run(source.Token()).GetResult();
    }
    EXPECT_EQ(orders, (std::vector<int>{3, 7, 11, 11}));
    EXPECT_EQ(frog->sortingLayerID, 5);
}

TEST_F(ItemListsTest, ARerunOfTheMoveStopsTheFirstTweenWhereItIs) {
    TransformsList* list = List(3, 1);
    auto* move = Make<MoveToCurrentTransform>("move");
    move->transformList = list;
    move->source = engine::GameObject::Create("frog")->transform();
    move->moveDuration = 1;
    engine::Task<> first = move->Run(source.Token());
    // Two frames are half of the 1 s move from x = 0 to 1, so the frog is at 0.5.
    Step(2);
    EXPECT_EQ(move->source->position(), engine::Vector3(0.5f, 0, 0));
    list->IncreaseIndex(1);
    // The second run starts from where the frog is, 0.5, and heads for item 2 at x = 2. It also
    // ends the first run, which counts as succeeded.
    engine::Task<> second = move->Run(source.Token());
    list->GetCurrentTransform().SetPosition({4, 0, 0});  // read at the run: not followed
    Step();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_FALSE(second.IsCompleted());
    // A quarter of the remaining 1.5 is 0.375, so x is 0.875. If the first tween were still alive,
    // it would pull the frog towards 1.
    EXPECT_EQ(move->source->position(), engine::Vector3(0.5f + 1.5f * 0.25f, 0, 0));
    source.Cancel();  // not looked at while the tween runs
    // Three more frames finish the tween and one is spare. It ends at 2, the target as read at the
    // run, not at 4.
    Step(4);
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(move->source->position(), engine::Vector3(2, 0, 0));
}

TEST_F(ItemListsTest, PagePositionsFollowTheSinglePrecisionFormula) {
    struct Case {
        int box, children;
        float expected;
    };
    // 2 of 5 children is halfway, 0.5, and 4 of 5 is the end, 1. For 3 of 4 the result is the
    // float just below 1. Rows of one or no children give 0 whatever the box.
    for (const Case& c : {Case{2, 5, 0.5f}, Case{4, 5, 1.0f}, Case{3, 4, 0.99999994f},
                          Case{0, 1, 0}, Case{3, 1, 0}, Case{2, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.box) + " of " + std::to_string(c.children));
        // Compared exactly, as a tolerance would hide a change in the last bit.
        EXPECT_EQ(SnapToCurrentTransform::PagePosition(c.box, c.children), c.expected);
    }
}

TEST_F(ItemListsTest, SnapPutsTheScrollFlagsBackAsTheyWereAtTheStart) {
    for (bool disable : {false, true}) {
        SCOPED_TRACE(disable);
        auto* view = engine::GameObject::Create("view");
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        auto* content = engine::RectTransform::Of(*engine::GameObject::Create("content"));
        for (int i = 0; i < 5; ++i) engine::GameObject::Create("page", content);
        scroll->content = content;
        // Starts with one flag on and one off, so putting both back to true would be noticed.
        scroll->vertical = false;
        auto* snap = Make<SnapToCurrentTransform>("snap");
        snap->transformsList = List(5, 2);
        snap->scrollRect = scroll;
        snap->duration = 0.5f;
        snap->disableScrollWhileSnapping = disable;
        engine::Task<> run = snap->Run(source.Token());
        // Read before any frame has passed: the flag is switched off inside Run(), and only if
        // asked for.
        EXPECT_EQ(scroll->horizontal, !disable);
        EXPECT_FALSE(scroll->vertical);
        scroll->vertical = true;  // changed meanwhile by other code: undone
        // The snap takes two frames for its 0.5 s; the third is spare.
        Step(3);
        EXPECT_TRUE(run.IsSucceeded());
        EXPECT_TRUE(scroll->horizontal);
        EXPECT_FALSE(scroll->vertical);
    }
}

TEST_F(ItemListsTest, TheSortAxisGoesBackOnlyToAnAxisTheSetterHolds) {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // The main camera is looked up by this tag, and the setter has no camera field set here.
    camera->gameObject()->tag = "MainCamera";
    ASSERT_EQ(engine::Camera::main(), camera);
    const engine::Vector3 original{0, 0, 1};
    struct Case {
        const char* what;
        int runs;
        engine::Vector3 editorAxis, expected;
    };
    // With no run and a zero axis there is nothing to restore. The second of two runs finds the
    // custom axis already on the camera and must not save that as the original. An axis set
    // beforehand is written back even without a run.
    for (const Case& c : {Case{"never ran", 0, {}, original}, Case{"ran twice", 2, {}, original},
                          Case{"set in the level", 0, {0, 1, 0}, {0, 1, 0}}}) {
        SCOPED_TRACE(c.what);
        // The camera is shared by the cases, so each begins by undoing the one before.
        camera->transparencySortAxis = original;
        auto* setter = Make<TransparencySortAxisSetter>("axis");
        setter->customAxis = {1, 0, 0};
        setter->restoreOnDestroy = true;
        setter->defaultAxis = c.editorAxis;
        for (int i = 0; i < c.runs; ++i) setter->Run(source.Token()).GetResult();
        if (c.runs) {
            EXPECT_EQ(camera->transparencySortAxis, engine::Vector3(1, 0, 0));
        }
        engine::Object::Destroy(setter->gameObject());
        // The restore is checked after a frame, once the destruction has been carried out.
        Step();
        EXPECT_EQ(camera->transparencySortAxis, c.expected);
    }
}

}  // namespace
}  // namespace test
