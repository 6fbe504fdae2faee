/*
 * Tests the home page's level grid, its cells, scrolling and badges against a scene put together
 * in code. Build() fills the level table, wires the page and its row template, starts the pages
 * and records two messages in `sent`; the grid itself comes with the first Show(), so a test can
 * still change levels or the template in between. Time moves only through Step(), in frames of
 * 0.25 s, which is why hides and scrolls are followed by counted steps. Rows(), LastRow() and the
 * page's `cells` then give the result to compare.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"
#include "game/ads/ManagerAds.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIHomeCollumn.h"
#include "game/pages/UIPageDailyQuest.h"
#include "game/pages/UIPageGift.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageSetting.h"
#include "game/pages/UIPageStarChest.h"
#include "game/pages/UIPageUnlockLevel.h"
#include "game/pages/UIPageUnlockSingleLevel.h"
#include "game/ui/OnBeginDragScrollViewTweenKiller.h"

namespace {

using engine::GameObject;

::testing::AssertionResult Near(float got, float want) {
    // The bound is strict and a NaN fails it, so a position that was never computed cannot pass as
    // near.
    if (std::fabs(got - want) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want;
}
using engine::RectTransform;
using engine::Vector2;

// Shared by the template row, the native rows and the padding expected of a half-empty last row,
// 10 + 1000 * 0.5 = 510.
constexpr float kRowWidth = 1000;

// A home page with its grid as the scene holds it: a scroll view of 1000 x 1200 canvas units
// over a content that grows with its rows, a row template of two level cells and two advert
// cells, and the pages it reads.
class HomePageTest : public PagesTest {
protected:
    // Call it once, before Show(). Every AddPage() has to come before StartPages(), which
    // registers and initialises just the pages added so far. `slots` are zero-based places in
    // reading order, so {3} is the right half of the second row.
    void Build(int levelCount, std::vector<int> slots = {}) {
        std::vector<std::string> lines;
        // Level 1 alone has the third field true and level 2 alone the fourth; the cell test
        // expects the ribbon on the first of these and the hot mark on the second. With fewer than
        // three levels one or both marks have no level to show on.
        for (int i = 0; i < levelCount; ++i)
            lines.push_back("L" + std::to_string(i) + ",60," + (i == 1 ? "true" : "false") + "," +
                            (i == 2 ? "true" : "false"));
        levels->Init(lines);
        home = AddPage<UIPageHome>();
        home->canvas = home->gameObject()->AddComponent<engine::Canvas>();
        home->canvas->SetEnabled(false);
        home->totalStarText = TextOn(home);
        home->totalHintText = TextOn(home);
        home->clickButtonSfxName = "Click";
        home->backgroundMusic = "Music";
        home->cellAdsPositions = slots;
        levelBadge = Object("levelBadge", home->transform());
        starBadge = Object("starBadge", home->transform());
        home->levelChestsNotifications = levelBadge;
        home->starChestsNotifications = starBadge;
        home->giftNotifications = Object("giftBadge", home->transform());
        home->dailyQuestNotifications = Object("questBadge", home->transform());
        home->fadeBg = Child<engine::Image>(home, "cover");
        // One frame of the fixture each. Show() steps a single frame and then demands a finished
        // task, so a longer fade needs more steps there.
        home->fadeInDuration = home->fadeOutDuration = 0.25f;
        blocker = Object("blocker", home->transform());
        home->preventedClickGameObject = blocker;
        unlockAll = Child<engine::Button>(home, "unlockAll");
        home->unlockAllLevelsButton = unlockAll;

        // The height decides whether there is anything to scroll: by the sizes set here, 12 levels
        // make six rows, 6 * 400 + 5 * 20 = 2500 units against a view of 1200.
        auto* view = Rect("Grid", home->transform(), {1000, 1200});
        view->gameObject()->AddComponent<engine::Image>()->raycastTarget = true;
        scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        content = Rect("Content", view, {0, 0});
        // Stretched across the view's width and hung from its top edge, so the zero width becomes
        // 1000 and added rows extend the content downwards while the first row keeps its place.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->spacing = 20;
        // The content starts with no height of its own; without the fitter it would stay at zero
        // and the view would have no range to scroll through.
        content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::FitMode::PreferredSize;
        scroll->content = content;
        home->scrollRect = scroll;
        auto* killer = view->gameObject()->AddComponent<OnBeginDragScrollViewTweenKiller>();
        killer->scrollRect = scroll;

        // Built inside an inactive holder, so nothing wakes before its references are set.
        auto* holder = Object("Templates", home->transform());
        holder->SetActive(false);
        auto* row = Rect("Row", holder->transform(), {kRowWidth, 400});
        auto* column = row->gameObject()->AddComponent<UIHomeCollumn>();
        column->horizontalLayoutGroup =
            row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        column->startPaddingLeft = 10;
        column->startPaddingRight = 10;
        // Cells and advert cells are parallel lists: index c in both is the same half of the row,
        // and Rows() relies on it.
        for (int c = 0; c < 2; ++c) column->cells.push_back(Cell(row, "Cell" + std::to_string(c)));
        for (int c = 0; c < 2; ++c)
            column->adsCell.push_back(
                Rect("Ad" + std::to_string(c), row, {480, 400})->gameObject());
        home->prefab = column;

        // The results are dropped because these pages only need to be under the manager when it
        // starts; a test that wants one asks for it with manager->GetPage. The single level popup
        // is kept in `unlockOne`, since a test reads it directly.
        for (auto* p : std::vector<UIPage*>{AddPage<UIPageLevelChest>(), AddPage<UIPageStarChest>(),
                                            AddPage<UIPageGift>(), AddPage<UIPageDailyQuest>(),
                                            AddPage<UIPageSetting>(), AddPage<UIPageUnlockLevel>()})
            (void)p;
        unlockOne = AddPage<UIPageUnlockSingleLevel>();
        StartPages();
        // Both listeners append to one list, so a test can check the order of the two messages as
        // well as their presence.
        Messenger::AddListener(Message::ClickSelectLevel,
                               [this] { sent.push_back("ClickSelectLevel"); });
        Messenger::AddListener(Message::PlayLevelById,
                               [this](std::string id) { sent.push_back("PlayLevelById " + id); });
    }

    GameObject* Object(const std::string& name, engine::Transform* parent) {
        return GameObject::Create(name, parent);
    }
    RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 size) {
        auto* rect = RectTransform::Of(*GameObject::Create(name, parent));
        rect->SetSizeDelta(size);
        return rect;
    }
    // Builds one template cell. The marks and stars are left active, as new objects are, so a mark
    // that reads as off in a test was turned off by the page or the cell.
    UIHomeCell* Cell(RectTransform* row, const std::string& name) {
        auto* rect = Rect(name, row, {480, 400});
        auto* go = rect->gameObject();
        // Gives the pointer something to hit, so a drag can start on the cell itself and not just
        // on the view behind it.
        go->AddComponent<engine::Image>()->raycastTarget = true;
        auto* cell = go->AddComponent<UIHomeCell>();
        cell->playButton = go->AddComponent<engine::Button>();
        cell->icon = Rect("icon", rect, {200, 200})->gameObject()->AddComponent<engine::Image>();
        cell->title = Rect("title", rect, {400, 60})->gameObject()->AddComponent<engine::Text>();
        cell->overlayIcon = Object("shade", rect);
        cell->lockedStatus = Object("locked", rect);
        cell->completedStatus = Object("completed", rect);
        cell->incompleteStatus = Object("furthest", rect);
        cell->specialRibbon = Object("ribbon", rect);
        cell->hotGameObject = Object("hot", rect);
        cell->stars = Object("stars", rect);
        // Index s stands for star s + 1: two stars earned means indices 0 and 1 on and index 2
        // off.
        for (int i = 0; i < 3; ++i)
            cell->activeStars.push_back(Object("star", cell->stars->transform()));
        return cell;
    }

    // Enough for one fade of 0.25 s. A failed assertion here leaves only this helper; the calling
    // test runs on.
    void Show() {
        auto show = home->Show();
        Step();
        ASSERT_TRUE(show.IsCompleted());
    }

    // Each row of the content, left to right: the id of each level cell in use, "ad" for an
    // advert cell in use.
    std::vector<std::string> Rows() const {
        // Needs a UIHomeCollumn on each child of the content. With native rows among them the
        // lookup finds none, so that test walks the children itself.
        std::vector<std::string> rows;
        for (int i = 0; i < content->childCount(); ++i) {
            auto* row = content->GetChild(i)->gameObject()->GetComponent<UIHomeCollumn>();
            std::string text;
            for (int c = 0; c < 2; ++c) {
                // The level cell is looked at first, so a half with both objects active would read
                // as the level. A half with neither adds nothing: "L3" alone does not tell which
                // half it is in, and the grid test settles that by the padding.
                std::string slot = row->cells[c]->gameObject()->activeSelf()
                                       ? std::string(row->cells[c]->id)
                                   : row->adsCell[c]->activeSelf() ? "ad"
                                                                   : "";
                if (!slot.empty()) text += (text.empty() ? "" : " ") + slot;
            }
            rows.push_back(text);
        }
        return rows;
    }
    // Needs at least one row, so call it after a show.
    UIHomeCollumn* LastRow() const {
        return content->GetChild(content->childCount() - 1)
            ->gameObject()
            ->GetComponent<UIHomeCollumn>();
    }
    // The first `count` levels completed for good with `stars` each.
    void Complete(int count, int stars) {
        // `count` must not exceed the levels given to Build(). Stars are assigned, not added, so a
        // repeated call with a larger count is sound: Complete(6, 3) and then Complete(7, 3) leave
        // 7 * 3 = 21 stars. A smaller count takes nothing back.
        for (int i = 0; i < count; ++i) {
            levels->UnlockLevelByIndexPermanent(i);
            levels->GetLevelByIndex(i).star = stars;
        }
    }
    // A screen point of a canvas point (the overlay canvas is the 1080 x 1920 screen).
    Vector2 CentreOf(engine::Component* c) const {
        // Corners 0 and 2 lie on a diagonal, so their mean is the centre. The component must sit
        // on a RectTransform, or the cast gives null.
        auto corners = dynamic_cast<RectTransform*>(c->transform())->GetWorldCorners();
        engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        return {middle.x, middle.y};
    }

    // The pointers below stay null until Build() has run.
    UIPageHome* home = nullptr;
    UIPageUnlockSingleLevel* unlockOne = nullptr;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GameObject* levelBadge = nullptr;
    GameObject* starBadge = nullptr;
    // The page's object against a second pick: off after a show, on once a level is picked.
    GameObject* blocker = nullptr;
    engine::Button* unlockAll = nullptr;
    // Messages heard since Build() or since the last clear, a level start with its id after a
    // space.
    std::vector<std::string> sent;
};

// One grid layout: the input of Build(), then the rows as Rows() spells them, whether a spare
// level cell is left over, and how many slot entries are refused with a warning.
struct GridCase {
    const char* what;
    int levels;
    std::vector<int> slots;
    std::vector<std::string> rows;
    bool extraOff;
    int warnings;
};

class HomeGridTest : public HomePageTest, public ::testing::WithParamInterface<GridCase> {};

// Levels fill the slots in reading order, two to a row, around the advert slots; an odd number
// of slots leaves the last row's extra cell off and its one cell in the left half. Entries
// outside the rule are left out with a warning, so the grid never reads past its cells.
TEST_P(HomeGridTest, LevelsFillTheSlotsAroundTheAdvertsTwoToARow) {
    const GridCase& c = GetParam();
    Build(c.levels, c.slots);
    Show();
    // The rows exist after the show, but the paddings and places checked below need this further
    // frame.
    Step();  // laid out after LateUpdate
    EXPECT_EQ(c.rows, Rows());
    // Must stop the test when it fails, because the loop below indexes one cell per level.
    ASSERT_GE(home->cells.size(), static_cast<size_t>(c.levels));
    // The page's list holds level cells without the ones an advert replaces. Four levels and one
    // advert take 5 places in three rows of two; of the 6 level cells one gives way to the advert,
    // which leaves 5, one more than the levels.
    EXPECT_EQ(c.extraOff, home->cells.size() == static_cast<size_t>(c.levels) + 1);
    if (c.extraOff) {
        EXPECT_FALSE(home->cells.back()->gameObject()->activeSelf());
        // The normal 10 plus half the row's width, 510 in all, pushes the remaining cell into the
        // left half.
        EXPECT_EQ(10 + static_cast<int>(kRowWidth * 0.5f),
                  LastRow()->horizontalLayoutGroup->padding.right)
            << "the one cell in the left half";
    } else {
        EXPECT_EQ(10, LastRow()->horizontalLayoutGroup->padding.right);
    }
    for (int i = 0; i < c.levels; ++i)
        EXPECT_EQ("L" + std::to_string(i), std::string(home->cells[i]->id));
    EXPECT_EQ(c.warnings, log.Count(engine::LogLevel::Warning, "of cellAdsPositions is"));
    // A later show builds nothing more.
    home->Hide().Forget();
    // The hide's task is not awaited, so these frames let it run out before the next show.
    Step(3);
    Show();
    EXPECT_EQ(c.rows.size(), static_cast<size_t>(content->childCount()));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, HomeGridTest,
    ::testing::Values(
        GridCase{"even, no slot", 4, {}, {"L0 L1", "L2 L3"}, false, 0},
        GridCase{"an odd count made even", 5, {3}, {"L0 L1", "L2 ad", "L3 L4"}, false, 0},
        GridCase{"odd", 4, {3}, {"L0 L1", "L2 ad", "L3"}, true, 0},
        GridCase{"left column", 5, {2}, {"L0 L1", "ad L2", "L3 L4"}, false, 0},
        GridCase{"bad entries", 4, {-1, 3, 3, 40}, {"L0 L1", "L2 ad", "L3"}, true, 3}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "even, no slot" becomes
        // "even__no_slot". Names must also stay distinct, so two cases must differ in more than
        // punctuation. The cast keeps a negative char out of isalnum, where it would be undefined.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(HomePageTest, NativeRowsTakeTheirPlacesAmongTheLevelRows) {
    Build(6);
    std::vector<GameObject*> native;
    for (int i : {1, 2}) {
        auto* rect = Rect("N" + std::to_string(i), content, {kRowWidth, 200});
        native.push_back(rect->gameObject());
        // The number is the child's index in the finished content, earlier native rows counted.
        // From R0 R2 R4, N1 at 1 gives R0 N1 R2 R4 and N2 at 3 gives R0 N1 R2 N2 R4. Both are
        // children before any level row exists, so the page has to move them into place.
        home->nativeAdsPosList.push_back({rect, i == 1 ? 1 : 3});
    }
    Show();
    std::vector<std::string> order;
    for (int i = 0; i < content->childCount(); ++i) {
        GameObject* child = content->GetChild(i)->gameObject();
        // Swaps the id's leading letter, so a row whose left cell is L2 reads as R2.
        if (auto* row = child->GetComponent<UIHomeCollumn>())
            order.push_back("R" + std::string(row->cells[0]->id).substr(1));
        else
            order.push_back(child->name);
    }
    // Rows R0, R2, R4 by their first level.
    EXPECT_EQ((std::vector<std::string>{"R0", "N1", "R2", "N2", "R4"}), order);
}

// Locked; completed with its stars; the furthest reached; an open level before it.
TEST_F(HomePageTest, EachCellShowsItsLevelsState) {
    Build(4);
    // Index 2 becomes the furthest level: 3 is beyond it and locked, 0 and 1 are before it, and
    // only 0 gets stars.
    levels->SetMaxLevelIndex(2);
    levels->GetLevelByIndex(0).star = 2;
    Show();
    struct Expect {
        UIHomeCellStatus status;
        bool locked, completed, furthest;
        int stars;
    };
    // Stars and not mere passage make a level completed: level 1 lies before the furthest but has
    // none, so it shows no status at all.
    const Expect want[] = {{UIHomeCellStatus::Completed, false, true, false, 2},
                           {UIHomeCellStatus::None, false, false, false, 0},
                           {UIHomeCellStatus::Incompleted, false, false, true, 0},
                           {UIHomeCellStatus::Locked, true, false, false, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        UIHomeCell& cell = *home->cells[i];
        EXPECT_EQ(want[i].status, cell.status);
        EXPECT_EQ(want[i].locked, cell.lockedStatus->activeSelf());
        EXPECT_EQ(want[i].locked, cell.overlayIcon->activeSelf());
        EXPECT_EQ(want[i].completed, cell.completedStatus->activeSelf());
        EXPECT_EQ(want[i].completed, cell.stars->activeSelf());
        EXPECT_EQ(want[i].furthest, cell.incompleteStatus->activeSelf());
        for (int s = 0; s < 3; ++s) EXPECT_EQ(s < want[i].stars, cell.activeStars[s]->activeSelf());
        EXPECT_EQ(i == 1, cell.specialRibbon->activeSelf());
        EXPECT_EQ(i == 2, cell.hotGameObject->activeSelf());
        // Numbers count from 1, and the angle brackets are the localization table's answer for a
        // key without a text.
        EXPECT_EQ("<Level> " + std::to_string(i + 1), cell.title->text);
    }
    EXPECT_EQ("2", home->totalStarText->text);

    // While shown: unlocking all opens every cell, a language change retitles every cell.
    levels->UnlockAllLevelsTemporary();
    // No show in between, so the cell itself has to follow the unlock. It turns to None and not
    // Completed, as its level has no stars.
    EXPECT_EQ(UIHomeCellStatus::None, home->cells[3]->status);
    EXPECT_FALSE(home->cells[3]->lockedStatus->activeSelf());
    localization->texts["Level"] = "Màn";
    localization->changed.Invoke();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ("Màn " + std::to_string(i + 1), home->cells[i]->title->text);
    // Hidden, the cells hear neither; the next show catches up.
    home->Hide().Forget();
    Step(3);
    // The text changes before the event fires, so a hidden cell that still listened would read
    // "Level 1" and fail the next check.
    localization->texts["Level"] = "Level";
    localization->changed.Invoke();
    EXPECT_EQ("Màn 1", home->cells[0]->title->text);
    Show();
    EXPECT_EQ("Level 1", home->cells[0]->title->text);
}

// The marks are pictures: a cell's are drawn exactly while it shows them, those its level hid at
// the first show included once a later show turns them on.
TEST_F(HomePageTest, TheMarksDrawnAreTheMarksShown) {
    Build(4);
    levels->SetMaxLevelIndex(2);
    levels->GetLevelByIndex(0).star = 2;
    // Takes template cells and grid cells alike. The holder of the stars is left out, as it gets
    // no picture.
    auto marksOf = [](UIHomeCell& cell) {
        std::vector<GameObject*> marks = {cell.overlayIcon.get(),     cell.lockedStatus.get(),
                                          cell.completedStatus.get(), cell.incompleteStatus.get(),
                                          cell.specialRibbon.get(),   cell.hotGameObject.get()};
        for (auto& star : cell.activeStars) marks.push_back(star.get());
        return marks;
    };
    // The pictures go on the template before the first show, so each row made from it carries its
    // own.
    for (auto& cell : home->prefab->cells)
        for (GameObject* mark : marksOf(*cell)) mark->AddComponent<engine::Image>();
    auto& ui = engine.Get<engine::UISystem>();
    auto expectDrawnAsShown = [&](const char* when) {
        SCOPED_TRACE(when);
        // Fetched anew at each call, since what is drawn changes between the two shows.
        const std::vector<engine::Graphic*>& drawn = ui.DrawList();
        for (size_t i = 0; i < 4; ++i)
            for (GameObject* mark : marksOf(*home->cells[i])) {
                auto* image = mark->GetComponent<engine::Image>();
                bool listed = std::find(drawn.begin(), drawn.end(), image) != drawn.end();
                // Compared by the whole chain of parents: a star that is on under a hidden holder
                // must not be drawn.
                EXPECT_EQ(mark->activeInHierarchy(), listed) << i << " " << mark->name;
            }
    };
    Show();
    expectDrawnAsShown("first show");
    // Makes sure the later check covers a mark that was off when its cell was first shown.
    EXPECT_FALSE(home->cells[3]->completedStatus->activeSelf());
    home->Hide().Forget();
    Step(3);
    Complete(4, 3);
    Show();
    EXPECT_TRUE(home->cells[3]->completedStatus->activeInHierarchy());
    EXPECT_TRUE(home->cells[3]->activeStars[2]->activeInHierarchy());
    expectDrawnAsShown("every level completed");
}

TEST_F(HomePageTest, AnOpenCellStartsItsLevelAndALockedOneOffersTheUnlock) {
    Build(4);
    Show();
    // Level 0 is open without any setup. Press() is handed the button directly, so the blocker
    // raised by this pick does not hold back the presses that follow.
    ASSERT_TRUE(engine::UISystem::Press(*home->cells[0]->playButton));
    EXPECT_EQ((std::vector<std::string>{"ClickSelectLevel", "PlayLevelById L0"}), sent);
    EXPECT_TRUE(blocker->activeSelf()) << "no second pick";

    // Locked, with the remote setting off: only the click.
    auto* ads = GameObject::Create("Ads")->AddComponent<ManagerAds>();
    ads->isShowPopupToUnlockLevel = false;
    sent.clear();
    // The show has already played the music, which would spoil the exact comparison below.
    audio->played.clear();
    engine::UISystem::Press(*home->cells[2]->playButton);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ((std::vector<std::string>{"ClickButton"}), audio->played);
    EXPECT_FALSE(unlockOne->isShown);
    // On: the popup offers that level.
    ads->isShowPopupToUnlockLevel = true;
    // A different locked cell from the one before, so the popup's id has to come from this press.
    engine::UISystem::Press(*home->cells[3]->playButton);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ("L3", unlockOne->levelId);
    EXPECT_TRUE(unlockOne->isShown);

    // Still on from the first pick; neither press on a locked cell has cleared it.
    EXPECT_TRUE(blocker->activeSelf());
    home->Hide().Forget();
    Step(3);
    Show();
    EXPECT_FALSE(blocker->activeSelf()) << "off again at the next show";
}

// A drag that starts on a cell scrolls the grid, starts no level and stops a running scroll; a
// scroll button pressed during the other's scroll stops it where it is and goes on from there.
TEST_F(HomePageTest, DragsAndScrollButtonsMoveTheGrid) {
    Build(12);
    Show();
    Step();
    // Position 1 is the top of the content and 0 the bottom, so scrolling down lowers it.
    ASSERT_TRUE(Near(scroll->verticalNormalizedPosition(), 1)) << "the first row in view";
    home->ScrollDown();
    Step();
    ASSERT_TRUE(home->scrollTween.IsActive());
    float before = scroll->verticalNormalizedPosition();
    auto& ui = engine.Get<engine::UISystem>();
    // Taken after the scroll has begun, so the drag starts where the cell is now. Moving the
    // pointer up by 300 pulls the lower rows into view.
    Vector2 cell = CentreOf(home->cells[2].get());
    EXPECT_TRUE(ui.Drag(cell, cell + Vector2(0, 300), 3));
    EXPECT_FALSE(home->scrollTween.IsActive()) << "the drag stopped the scroll";
    EXPECT_LT(scroll->verticalNormalizedPosition(), before) << "dragged further down";
    EXPECT_TRUE(sent.empty()) << "a drag is no tap";

    scroll->SetVerticalNormalizedPosition(1);
    home->ScrollDown();
    // Two frames are 0.5 s of a scroll that lasts one second.
    Step(2);  // half of the second
    float midway = scroll->verticalNormalizedPosition();
    // Strictly between the ends, or the check that the way back starts from here would prove
    // nothing.
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 1.0f);
    home->ScrollUp();
    Step();
    EXPECT_GT(scroll->verticalNormalizedPosition(), midway) << "from where it stood, upwards";
    // With the frame before, 1.25 s, past the scroll's one second.
    Step(4);
    EXPECT_TRUE(Near(scroll->verticalNormalizedPosition(), 1));
}

TEST_F(HomePageTest, UnlockAllButtonIsInteractableUntilEveryLevelIsOpenForAWhile) {
    Build(4);
    Show();
    EXPECT_TRUE(unlockAll->interactable);
    home->Hide().Forget();
    Step(3);
    // The same moment the fixture fixes the clock at, month before day, so no time has passed
    // since the unlock. It is saved while the page is hidden and read at the next show.
    saver->Save(PlayerPrefsKey::UnlockedAllLevelsImpermanentTime,
                std::string("03/01/2026 12:00:00"));
    Show();
    EXPECT_FALSE(unlockAll->interactable);
    EXPECT_TRUE(unlockAll->gameObject()->activeSelf());
}

TEST_F(HomePageTest, LevelChestBadgeIsOnFromTenNewCompletedLevels) {
    Build(30);
    auto* chest = manager->GetPage<UIPageLevelChest>();
    Show();
    struct Case {
        int completed;
        int opened;
        bool on;
    };
    // Each opened chest uses up ten levels: 19 with one opened leaves 9 and stays off, 20 leaves
    // 10 and turns on. The counts have to rise through the list, because Complete() never takes a
    // level back.
    for (Case c : {Case{9, 0, false}, Case{10, 0, true}, Case{19, 1, false}, Case{20, 1, true}}) {
        Complete(c.completed, 1);
        chest->numberOfOpenedChests = c.opened;
        home->UpdateLevelChestNotifications();
        EXPECT_EQ(c.on, levelBadge->activeSelf()) << c.completed << " " << c.opened;
        EXPECT_EQ(c.on, chest->HasChest());
    }
}

TEST_F(HomePageTest, StarChestBadgeIsOnFromTwentyNewStars) {
    Build(30);
    auto* chest = manager->GetPage<UIPageStarChest>();
    Show();
    Complete(6, 3);  // 18 stars
    home->UpdateStarChestNotifications();
    EXPECT_FALSE(starBadge->activeSelf());
    Complete(7, 3);  // 21 stars
    home->UpdateStarChestNotifications();
    EXPECT_TRUE(starBadge->activeSelf());
    // One opened chest accounts for 20 of the 21 stars, and the one left is too few for another.
    chest->numberOfOpenedChests = 1;
    home->UpdateStarChestNotifications();
    EXPECT_FALSE(starBadge->activeSelf());
}

TEST_F(HomePageTest, BadgesStandStillWhileThePageIsHiddenAndTheTotalsDoNot) {
    Build(30);
    // Twelve levels and 24 stars are enough for both chests, so a shown page would turn both
    // badges on.
    Complete(12, 2);
    home->UpdateLevelChestNotifications();
    home->UpdateStarChestNotifications();
    EXPECT_TRUE(levelBadge->activeSelf());  // as the scene left it
    // The badge began on, so being on proves little; turned off by hand, it must stay off through
    // another update.
    levelBadge->SetActive(false);
    home->UpdateLevelChestNotifications();
    EXPECT_FALSE(levelBadge->activeSelf());
    home->UpdateTotalStarText();
    EXPECT_EQ("24", home->totalStarText->text);

    // The hint total follows the hints while shown, not the boosters.
    Show();
    currencies->AddAmount(CurrencyType::Hint, 3);
    EXPECT_EQ("3", home->totalHintText->text);
    // A marker that any rewrite of the total would replace, so its survival shows that boosters
    // leave the text alone.
    home->totalHintText->SetText("x");
    currencies->AddAmount(CurrencyType::BoosterTimer, 2);
    EXPECT_EQ("x", home->totalHintText->text);
    EXPECT_EQ((std::vector<std::string>{"Music"}), audio->played) << "the music at the show";
}

}  // namespace
