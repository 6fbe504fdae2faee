// The login gift, the ad-watch gift, the two chests and the reward gift over a page manager, on
// the injectable clock, with the advertising manager on the simulated mediation answered by hand.

#include <memory>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "engine/platform/SimAdMediation.h"
#include "engine/platform/SimulationCore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ManagerAds.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/IRewardCommit.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIPageCheat.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageGift.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageRewardGift.h"
#include "game/pages/UIPageStarChest.h"

namespace {

using engine::TimeSpan;
// One second and one minute, used to put a saved time just inside or just past a limit, such as a
// day minus kSecond or 48 hours minus kMinute.
constexpr TimeSpan kSecond = TimeSpan(TimeSpan::kTicksPerSecond);
constexpr TimeSpan kMinute = TimeSpan(TimeSpan::kTicksPerSecond * 60);

// One expected gift without its text object; AddDailyGift makes a separate text for each entry
// when it copies the row into the cells.
struct Gift {
    CurrencyType type;
    int amount;
};
// The row of the tests: a double day, a booster-only day, a day with a coin the game lacks.
const std::vector<std::vector<Gift>> kRow = {
    {{CurrencyType::Hint, 2}, {CurrencyType::BoosterTimer, 1}},
    {{CurrencyType::BoosterTimer, 1}},
    {{CurrencyType::Coin, 4}, {CurrencyType::Hint, 1}},
    {{CurrencyType::Hint, 1}},
    {{CurrencyType::Hint, 1}},
    {{CurrencyType::Hint, 1}},
    {{CurrencyType::Hint, 5}, {CurrencyType::BoosterTimer, 3}},
};

// The game's commit of a paid reward: here a flush, counted.
class CountingCommit : public IRewardCommit {
public:
    // Holds the saver by reference, so the saver must outlive the commit. The fixture passes the
    // one inherited from PagesTest.
    explicit CountingCommit(ISaver& saver) : saver_(saver) {}
    // Counts first, then saves, so a test can check both that a claim committed exactly once and
    // that the store has no unsaved changes afterwards.
    void CommitReward() override {
        ++commits;
        saver_.Save();
    }
    // Runs up for the life of the fixture; a test that loops over several claims sets it back to 0
    // itself.
    int commits = 0;

private:
    ISaver& saver_;
};

// Shared set-up for the gift pages: currency fly-ins, a counted commit and adverts that wait for
// an answer. A test saves its keys and builds its pages first, then calls StartAds, then shows
// pages and clicks. Saved keys have to come first because the pages read them when they start.
class GiftPagesTest : public PagesTest {
protected:
    // The body runs after the default member initialisers below, so commit and both icon prefabs
    // already exist here although they are declared further down.
    GiftPagesTest() {
        ServiceLocator::Registry<IRewardCommit>(commit);
        effect = AddPage<UIPageCurrencyEffect>();
        layer = engine::GameObject::Create("Layer", effect->transform());
        effect->receivedEffectGroup = layer->AddComponent<engine::CanvasGroup>();
        // The page gets plain pointers; the two shared pointers in the fixture own the detached
        // prefabs and keep them alive through the test.
        effect->hintPrefab = hintIcon.get();
        effect->boosterPrefab = boosterIcon.get();
        effect->hintMovementTarget = engine::RectTransform::Of(*Object(effect, "HintCounter"));
        effect->boosterMovementTarget =
            engine::RectTransform::Of(*Object(effect, "BoosterCounter"));
        ads = engine::GameObject::Create("Ads")->AddComponent<ManagerAds>();
        // By hand means that an advert request stays open until the test calls Answer, which lets
        // a test click other buttons while an advert is still unfinished.
        core.SetPolicy(engine::AnswerPolicy::ByHand);
        // The header template: {0} is filled with the cell's number counted from one, so cell 0
        // reads "Day 1".
        localization->texts["Day"] = "Day {0}";
    }

    // Adds a page with a canvas group and half-second fades. Because of the fades, showing or
    // hiding takes several steps, and tests step before they look at the settled state.
    template <class T>
    T* AddPopup() {
        T* page = AddPage<T>();
        // The template keyword is required because page has a dependent type; without it the
        // compiler reads the angle bracket as a less-than sign.
        page->canvasGroup = page->gameObject()->template AddComponent<engine::CanvasGroup>();
        page->fadeInDuration = page->fadeOutDuration = 0.5f;
        return page;
    }
    // Makes a named child under the parent's transform. Names may repeat, as with the five "dot"
    // objects, unless a test later finds the child by name.
    engine::GameObject* Object(engine::Component* parent, const std::string& name) {
        return engine::GameObject::Create(name, parent->transform());
    }

    // Under the page manager, or alone (`alone`) for a page initialised by hand.
    UIPageDailyGift* AddDailyGift(bool alone = false) {
        // The lone form skips the page manager, the canvas group and the fades, so its test has to
        // call ResolveDependency and Init itself.
        auto* page = alone ? engine::GameObject::Create("gift")->AddComponent<UIPageDailyGift>()
                           : AddPopup<UIPageDailyGift>();
        page->claimButton = Child<engine::Button>(page, "claim");
        page->claimX2Button = Child<engine::Button>(page, "claimX2");
        // Builds cells "Day1" to "Day7" in the order of kRow, so cell i carries the gifts of row i
        // and shows day i + 1.
        for (size_t i = 0; i < kRow.size(); ++i) {
            auto* cell = Child<UIDailyGiftCell>(page, "Day" + std::to_string(i + 1));
            cell->receiveButton = Child<engine::Button>(cell, "receive");
            cell->headerText = TextOn(cell);
            cell->tomorrowTag = Object(cell, "tomorrow");
            cell->receivedBg = Object(cell, "receivedBg");
            cell->receivedIcon = Object(cell, "receivedIcon");
            cell->outline = Object(cell, "outline");
            // The Coin entry of the third row is pushed like the others; dropping it is left to
            // the page, and DailyGiftClaims checks that one gift remains.
            for (const Gift& g : kRow[i]) cell->gifts.push_back({g.type, g.amount, TextOn(cell)});
            page->dailyGiftCells.push_back(cell);
        }
        return page;
    }
    // One letter a cell: T taken, C claimable, M tomorrow, . later.
    static std::string Cells(const UIPageDailyGift& page) {
        std::string s;
        for (const auto& c : page.dailyGiftCells) {
            // Both marks of a taken cell must be on; a cell with just one of them falls through to
            // the other letters, so the string comparison fails.
            const bool taken = c->receivedBg->activeSelf() && c->receivedIcon->activeSelf();
            const bool claimable = c->outline->activeSelf() && c->receiveButton->interactable;
            // The first match wins: taken, then claimable, then tomorrow. One day taken today
            // gives "TM.....", and the same row a day later gives "TC.....".
            s += taken ? 'T' : claimable ? 'C' : c->tomorrowTag->activeSelf() ? 'M' : '.';
        }
        return s;
    }
    // Writes a claim as an earlier run would have left it. A negative `ago` puts the time in the
    // future. `text` is written last to the same key, so it replaces the time if both are given,
    // and with neither only the day count is saved.
    void SaveClaim(int days, std::optional<TimeSpan> ago, const char* text = nullptr) {
        saver->Save(PlayerPrefsKey::NumberOfReceivedDailyGiftDays, days);
        if (ago)
            saver->Save(PlayerPrefsKey::LastReceivedDailyGiftTime,
                        DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now() - *ago));
        if (text) saver->Save(PlayerPrefsKey::LastReceivedDailyGiftTime, std::string(text));
    }

    // Marks the rewarded unit as loaded. Tests call it before each advert they mean to show;
    // leaving it out is how they produce a click with no advert ready.
    void AdvertReady() {
        engine::SimAdMediation::Current().SetReady(engine::FullscreenFormat::Rewarded,
                                                   ads->rewardedAdsAdUnitId, true);
    }
    // The rewarded advert on screen runs its stages ("displayed reward hidden" by default).
    void Watch(const char* stages = "displayed reward hidden") {
        // The order of the stages is what a test varies: "displayed hidden" is closed early, and
        // "displayed hidden reward" brings the reward after the close. A failed ASSERT here
        // returns from Watch alone, and the test body carries on.
        ASSERT_TRUE(core.Answer("ShowRewarded", engine::SimAnswer::Ok(stages)));
        Step(4);
    }
    // Starts the pages, steps until the advert SDK has asked to be initialised, answers that by
    // hand and steps again so the answer is taken in. Pages and saved keys must be in place before
    // this call.
    void StartAds() {
        StartPages();
        Step(2);
        core.Answer("InitializeSdk", engine::SimAnswer::Ok());
        Step(2);
    }
    // Raises the click event directly and does not look at `interactable`, so tests check that
    // flag separately where it matters.
    void Click(const engine::Ref<engine::Button>& button) { button->onClick.Invoke(); }
    // Starts the showing without awaiting it and then steps, which gives the half-second fade of
    // AddPopup time to end.
    void Show(UIPage* page) {
        page->Show().Forget();
        Step(3);
    }
    // The whole balance, not the last payment, so expectations in a test are running totals, such
    // as 3, 9 and 12 in RewardGift.
    int Hints() const { return currencies->GetAmount(CurrencyType::Hint); }
    int Boosters() const { return currencies->GetAmount(CurrencyType::BoosterTimer); }
    // The level table of `levels` ids, the first `completed` of them won with `stars` each.
    void Levels(int count, int completed, int stars = 1) {
        // Rebuilds the table from scratch: rows "L0,60,false,false" and on, then no permanent
        // unlocks and no stars, then the completed ones. `completed` must not exceed `count`, as
        // each one is fetched by index.
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back("L" + std::to_string(i) + ",60,false,false");
        // Ids, permanent unlocks and stars are all cleared because looping tests call this several
        // times on the same levels object, and leftovers would change the chest counts.
        levels->levelIds.clear();
        levels->Init(lines);
        levels->unlockedLevelIdsPermanent.clear();
        for (int i = 0; i < count; ++i) levels->GetLevelByIndex(i).star = 0;
        for (int i = 0; i < completed; ++i) {
            // A won level is both unlocked and given stars here; the loop above has already set
            // the stars of the rest to 0.
            levels->UnlockLevelByIndexPermanent(i);
            levels->GetLevelByIndex(i).star = stars;
        }
    }

    engine::SimulationCore& core = engine::SimulationCore::Current();
    ManagerAds* ads;
    // May use `saver` in its initialiser because base class members are built before those of this
    // class.
    std::shared_ptr<CountingCommit> commit = std::make_shared<CountingCommit>(*saver);
    std::shared_ptr<engine::GameObject> hintIcon = engine::GameObject::CreateDetached("HintIcon");
    std::shared_ptr<engine::GameObject> boosterIcon =
        engine::GameObject::CreateDetached("BoosterIcon");
    UIPageCurrencyEffect* effect = nullptr;
    engine::GameObject* layer = nullptr;
    // The fly-ins started so far: each fills its pool of ten icons on its first start.
    size_t HintFlyIns() const { return effect->hintsSpawned.size() / 10; }
    // Whole division, so 10 spawned icons read as one fly-in and none as 0.
    size_t BoosterFlyIns() const { return effect->boosterSpawned.size() / 10; }
    // The first icon made on the layer: the currency that flew first.
    std::string FirstFlown() const { return layer->transform()->GetChild(0)->gameObject()->name; }
};

// Runs the start of the daily gift page over one saved state after another. No steps are made, so
// the clock stays put and each age is exact to the tick.
TEST_F(GiftPagesTest, DailyGiftRowOnTheClock) {
    struct Case {
        const char* label;
        std::optional<int> days;  // none: no keys at all
        std::optional<TimeSpan> ago;
        const char* text;
        int daysAfter;
        bool receivedToday;
        const char* cells;
    };
    const TimeSpan day = TimeSpan::FromDays(1);
    // Under 24 hours counts as received today, and so does a time in the future. From 24 hours the
    // next cell opens, and at 48 hours the row starts over: 3 days give "TTTC..." at 47:59 and
    // "C......" at 48:00. A full row restarts after a day. Counts outside the range are pulled in,
    // -1 to 0 and 12 to 7.
    const Case cases[] = {
        {"first start", std::nullopt, std::nullopt, nullptr, 0, false, "C......"},
        {"a second short of a day", 0, day - kSecond, nullptr, 0, true, "M......"},
        {"a whole day", 0, day, nullptr, 0, false, "C......"},
        {"3 days, 47:59", 3, TimeSpan::FromHours(48) - kMinute, nullptr, 3, false, "TTTC..."},
        {"3 days, 48:00", 3, TimeSpan::FromHours(48), nullptr, 0, false, "C......"},
        {"7 days, 25 h", 7, TimeSpan::FromHours(25), nullptr, 0, false, "C......"},
        {"7 days, 10 h", 7, TimeSpan::FromHours(10), nullptr, 7, true, "TTTTTTT"},
        {"clock set back", 3, -TimeSpan::FromHours(30), nullptr, 3, true, "TTTM..."},
        {"unreadable time", 2, std::nullopt, "13/45/2026 99:00:00", 2, false, "TTC...."},
        {"-1 days saved", -1, day, nullptr, 0, false, "C......"},
        {"12 days saved, 10 h", 12, TimeSpan::FromHours(10), nullptr, 7, true, "TTTTTTT"},
        {"12 days saved, 25 h", 12, TimeSpan::FromHours(25), nullptr, 0, false, "C......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the store so that keys of the case before, the ".corrupt" copy included, cannot
        // reach this one.
        store->DeleteAll();
        if (c.days) SaveClaim(*c.days, c.ago, c.text);
        auto* page = AddDailyGift(true);
        page->ResolveDependency();
        // Init has to finish at once: nothing steps the engine here, so a pending task would never
        // complete and the checks below would read a half-made page.
        ASSERT_TRUE(page->Init().IsCompleted());
        EXPECT_EQ(c.daysAfter, page->numberOfReceivedDays);
        EXPECT_EQ(c.receivedToday, page->IsReceivedToday());
        EXPECT_EQ(c.cells, Cells(*page));
        // Both keys are written and flushed at every start.
        EXPECT_FALSE(store->HasUnsavedChanges());
        // The fallback -9 matches no expected count, so a key that was never written fails the
        // check instead of passing as 0.
        EXPECT_EQ(c.daysAfter, saver->Load<int>(PlayerPrefsKey::NumberOfReceivedDailyGiftDays, -9));
        // On a first start the page saves a time exactly one day back, which makes the first gift
        // claimable straight away by the same 24-hour rule.
        if (!c.days) {
            EXPECT_EQ(DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now() - day),
                      saver->Load<std::string>(PlayerPrefsKey::LastReceivedDailyGiftTime, ""));
        }
        // An unreadable time is kept aside.
        if (c.text) {
            // The original text is looked up under the time's key with ".corrupt" added, while the
            // day count of 2 is kept and the third cell is claimable.
            EXPECT_EQ(c.text,
                      saver->Load<std::string>(
                          std::string(PlayerPrefsKey::LastReceivedDailyGiftTime) + ".corrupt", ""));
        }
        engine::GameObject::Destroy(page->gameObject());
    }
}

// Takes day 1 through the three outcomes of the doubled claim in turn: no advert, an advert closed
// early, an advert watched. The first two must leave the count, the buttons and the page as they
// were, or the third could not start from day 0.
TEST_F(GiftPagesTest, DailyGiftClaims) {
    auto* page = AddDailyGift();
    StartAds();
    EXPECT_EQ("Day 1", page->dailyGiftCells[0]->headerText->text);
    EXPECT_EQ("Day 7", page->dailyGiftCells[6]->headerText->text);
    EXPECT_TRUE(log.Contains("Coin")) << "the coin gift is dropped with a warning";
    // The third row was built with Coin and Hint; after the start just the Hint gift is left in
    // the cell.
    EXPECT_EQ(1u, page->dailyGiftCells[2]->GetGifts().size());
    Show(page);

    // No advert ready: nothing changes, both claims stay.
    Click(page->claimX2Button);
    Step(2);
    EXPECT_EQ(0, page->numberOfReceivedDays);
    EXPECT_TRUE(page->claimButton->interactable && page->claimX2Button->interactable);
    EXPECT_TRUE(page->isShown);
    // An advert closed early pays nothing either.
    AdvertReady();
    Click(page->claimX2Button);
    Watch("displayed hidden");
    EXPECT_EQ(0, page->numberOfReceivedDays);
    EXPECT_TRUE(page->isShown && page->claimButton->interactable);

    // Doubled: Hint 2 and BoosterTimer 1 pay 4 and 2; the cell keeps showing its own amounts.
    AdvertReady();
    Click(page->claimX2Button);
    Watch();
    EXPECT_EQ(4, Hints());
    EXPECT_EQ(2, Boosters());
    EXPECT_EQ("x 2", page->dailyGiftCells[0]->gifts[0].text->text);
    EXPECT_EQ("x 1", page->dailyGiftCells[0]->gifts[1].text->text);
    EXPECT_EQ(1, page->numberOfReceivedDays);
    EXPECT_FALSE(page->isShown);
    EXPECT_EQ("TM.....", Cells(*page));
    EXPECT_EQ(1, saver->Load<int>(PlayerPrefsKey::NumberOfReceivedDailyGiftDays, 0));
    // Two currencies are paid but there is a single commit, so the day and both payments are
    // written together.
    EXPECT_EQ(1, commit->commits) << "the day committed with what it paid";
    EXPECT_EQ(1u, HintFlyIns());
    EXPECT_EQ(1u, BoosterFlyIns());
    EXPECT_NE(std::string::npos, FirstFlown().find("HintIcon")) << "the hints fly first";
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(page->IsReceivedToday());

    // A language change rewrites the headers.
    localization->texts["Day"] = "Jour {0}";
    // The new text has to be in place before the event is raised, since the headers are rebuilt
    // while the event runs.
    localization->changed.Invoke();
    EXPECT_EQ("Jour 7", page->dailyGiftCells[6]->headerText->text);
    // A stray brace in a translation shows as it stands.
    localization->texts["Day"] = "Day {0";
    localization->changed.Invoke();
    EXPECT_EQ("Day {0", page->dailyGiftCells[0]->headerText->text);
}

// The reward of an advert arriving after its advert closed, with a plain claim pressed in
// between: one day is taken, and at day 7 nothing reads past the last cell.
TEST_F(GiftPagesTest, DailyGiftLateRewardAfterAPlainClaimTakesOneDay) {
    // With 5 days taken the claim falls on the sixth cell, which pays 1 Hint; with 6 it falls on
    // the last, which pays 5 Hints and 3 BoosterTimer. A second claim in the latter round would
    // ask for an eighth cell.
    for (int taken : {5, 6}) {
        SCOPED_TRACE(taken);
        store->DeleteAll();
        currencies->SetAmount(CurrencyType::Hint, 0);
        // 25 hours is past the one-day wait and short of the 48 hours that would start the row
        // over, so the next cell is claimable.
        SaveClaim(taken, TimeSpan::FromHours(25));
        auto* page = AddDailyGift();
        StartAds();
        Show(page);
        AdvertReady();
        Click(page->claimX2Button);
        // The reward stage comes after the hidden one, which leaves a gap of at least one step in
        // which the page is usable again.
        ASSERT_TRUE(core.Answer("ShowRewarded", engine::SimAnswer::Ok("displayed hidden reward")));
        Step();  // closed, the reward not in yet
        // The plain claim goes through in the gap. The steps after it let the late reward arrive,
        // and it must find the doubled claim no longer valid.
        Click(page->claimButton);
        Step(6);
        EXPECT_EQ(taken + 1, page->numberOfReceivedDays);
        EXPECT_EQ(taken == 5 ? 1 : 5, Hints()) << "the plain claim's amount, once";
        EXPECT_EQ(1, commit->commits);
        // Both rounds share one fixture, so the counter is reset to keep the expected value at 1.
        commit->commits = 0;
        EXPECT_FALSE(page->isShown);
        engine::GameObject::Destroy(page->gameObject());
        // The old manager is destroyed, a step is made, and a new one takes its place so the next
        // round starts its page under a fresh manager.
        engine::GameObject::Destroy(manager->gameObject());
        Step();
        manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
}

TEST_F(GiftPagesTest, DailyGiftBoosterOnlyDayAndTheHideAlwaysRuns) {
    // One day taken 30 hours ago puts the second cell up, whose single gift is 1 BoosterTimer.
    SaveClaim(1, TimeSpan::FromHours(30));
    auto* page = AddDailyGift();
    StartAds();
    Show(page);
    Click(page->claimButton);
    Step(4);
    EXPECT_EQ(1, Boosters());
    EXPECT_EQ(0, Hints());
    EXPECT_FALSE(page->isShown);
    // With no Hint to fly, the page must still reach its hide; the checks above and below show
    // that the booster flight alone is enough.
    EXPECT_EQ(0u, HintFlyIns()) << "a booster-only day";
    EXPECT_EQ(1u, BoosterFlyIns());
    // A second press (the page fading out) takes nothing more.
    Click(page->claimButton);
    Step(4);
    EXPECT_EQ(1, Boosters());
    EXPECT_EQ(2, page->numberOfReceivedDays);
}

// Follows the counter behind the gift: five advert notices make one gift, a waiting gift does not
// pile up, and five gifts use up the window.
TEST_F(GiftPagesTest, AdWatchGiftCountsAdvertNotices) {
    auto* gift = AddPopup<UIPageGift>();
    gift->receiveButton = Child<engine::Button>(gift, "receive");
    gift->closeButton = Child<engine::Button>(gift, "close");
    gift->availableHintText = TextOn(gift);
    for (int i = 0; i < 5; ++i) gift->progression.push_back(Object(gift, "dot"));
    StartAds();
    EXPECT_EQ(0, saver->Load<int>(PlayerPrefsKey::ReceiveGiftTime, -1)) << "first start";
    EXPECT_FALSE(gift->receiveButton->interactable);
    // Four notices are raised directly, one short of a gift; the fifth comes from a real advert
    // run below.
    for (int i = 0; i < 4; ++i) ads->OnShownRewarded.Invoke();
    EXPECT_FALSE(gift->CanReceiveGift());
    // An advert closed unrewarded counts like any other.
    AdvertReady();
    // The callback ignores its result because the gift counts the notice that an advert was shown,
    // not the reward.
    ads->ShowRewarded([](bool) {});
    Watch("displayed hidden");
    EXPECT_TRUE(gift->CanReceiveGift());
    EXPECT_TRUE(gift->receiveButton->interactable);
    // Five more while one waits leave one.
    for (int i = 0; i < 5; ++i) ads->OnShownRewarded.Invoke();
    Show(gift);
    EXPECT_EQ("0", gift->availableHintText->text);
    Click(gift->receiveButton);
    EXPECT_EQ(1, Hints());
    EXPECT_FALSE(gift->CanReceiveGift());
    EXPECT_EQ("1", gift->availableHintText->text);
    Click(gift->receiveButton);
    EXPECT_EQ(1, Hints()) << "no second gift was waiting";
    EXPECT_EQ(1, saver->Load<int>(PlayerPrefsKey::ReceiveGiftTime, 0));
    // No step is made between the click and this check, so the saved start of the window equals
    // the present clock exactly.
    EXPECT_EQ(DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now()),
              saver->Load<std::string>(PlayerPrefsKey::LastFirstReceivedGiftTimeOfDay, ""));
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(gift->progression[0]->activeSelf());
    EXPECT_FALSE(gift->progression[1]->activeSelf());
    // Up to five in the window, then none.
    for (int g = 2; g <= 6; ++g) {
        // Each round earns five notices and clicks. Rounds 2 to 5 pay one Hint each, bringing the
        // total to 5, and the sixth pays nothing because the window is full.
        for (int i = 0; i < 5; ++i) ads->OnShownRewarded.Invoke();
        Click(gift->receiveButton);
    }
    EXPECT_EQ(5, Hints());
    EXPECT_EQ(5, gift->receiveGiftTimes);
    // The Hint text follows spending only while shown.
    currencies->SubtractAmount(CurrencyType::Hint, 2);
    // 5 minus 2 gives "3" while the page is shown. After closing, the balance drops to 2 but the
    // text stays at "3".
    EXPECT_EQ("3", gift->availableHintText->text);
    Click(gift->closeButton);
    Step(3);
    currencies->SubtractAmount(CurrencyType::Hint, 1);
    EXPECT_EQ("3", gift->availableHintText->text);
}

// Checks how a saved count and window start are read back. The window is open up to and including
// 24 hours; a minute more closes it and the count falls to 0.
TEST_F(GiftPagesTest, AdWatchWindowAtStart) {
    struct Case {
        const char* label;
        int saved;
        std::optional<TimeSpan> ago;
        const char* text;
        int count;
        bool window;
    };
    const Case cases[] = {
        {"next day 09:59", 3, TimeSpan::FromHours(24) - kMinute, nullptr, 3, true},
        {"exactly 24:00:00", 3, TimeSpan::FromHours(24), nullptr, 3, true},
        {"next day 10:01", 3, TimeSpan::FromHours(24) + kMinute, nullptr, 0, false},
        {"two collected", 2, TimeSpan::FromHours(2), nullptr, 2, true},
        {"count past the limit", 9, TimeSpan::FromHours(2), nullptr, 5, true},
        {"negative count", -4, TimeSpan::FromHours(2), nullptr, 0, true},
        {"no date", 3, std::nullopt, "soon", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        store->DeleteAll();
        saver->Save(PlayerPrefsKey::ReceiveGiftTime, c.saved);
        if (c.ago)
            saver->Save(PlayerPrefsKey::LastFirstReceivedGiftTimeOfDay,
                        DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now() - *c.ago));
        if (c.text)
            saver->Save(PlayerPrefsKey::LastFirstReceivedGiftTimeOfDay, std::string(c.text));
        // Built without the page manager, so dependencies and Init are called by hand, in that
        // order.
        auto* gift = engine::GameObject::Create("gift")->AddComponent<UIPageGift>();
        for (int i = 0; i < 5; ++i) gift->progression.push_back(Object(gift, "dot"));
        gift->ResolveDependency();
        auto init = gift->Init();
        ASSERT_TRUE(init.IsCompleted());
        init.GetResult();
        EXPECT_EQ(c.count, gift->receiveGiftTimes);
        EXPECT_EQ(c.window, gift->HasWindow());
        // A window found over writes 0; an open one leaves the count as saved.
        EXPECT_EQ(c.window ? c.saved : 0, saver->Load<int>(PlayerPrefsKey::ReceiveGiftTime, -1));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(i < c.count, gift->progression[i]->activeSelf());
        // Watched adverts are not carried over between starts; progress towards the next gift
        // begins at 0 even inside an open window.
        EXPECT_EQ(0, gift->watchVideoTimes);
        EXPECT_FALSE(gift->CanReceiveGift());
        engine::GameObject::Destroy(gift->gameObject());
    }
    // Works after the loop because the "no date" case is the last one: the store is emptied at the
    // top of each round, so a case added behind it would wipe this copy.
    EXPECT_EQ("soon",
              saver->Load<std::string>(
                  std::string(PlayerPrefsKey::LastFirstReceivedGiftTimeOfDay) + ".corrupt", ""));
}

// A day change while the game runs changes nothing until the next start.
TEST_F(GiftPagesTest, ADayChangeWaitsForTheNextStart) {
    // Five gifts taken with the window opened just now: full for as long as the page does not read
    // the keys again.
    saver->Save(PlayerPrefsKey::ReceiveGiftTime, 5);
    saver->Save(PlayerPrefsKey::LastFirstReceivedGiftTimeOfDay,
                DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now()));
    auto* gift = AddPopup<UIPageGift>();
    auto* daily = AddDailyGift();
    SaveClaim(1, TimeSpan::FromHours(1));
    StartAds();
    // 25 hours pass both the 24-hour gift window and the one-day wait of the daily row, so a fresh
    // start would reset one and open a cell in the other.
    engine::Clock::Advance(TimeSpan::FromHours(25));
    for (int i = 0; i < 5; ++i) ads->OnShownRewarded.Invoke();
    EXPECT_FALSE(gift->CanReceiveGift()) << "the spent window stays spent";
    EXPECT_EQ("TM.....", Cells(*daily)) << "the row is not read again";
}

// One row of the chest tests: the saved progress going in, and the text, bar and panel expected to
// come out.
struct ChestCase {
    const char* label;
    bool star;
    int counted;  // completed levels, or stars
    // Chests already opened; each takes 10 levels or 20 stars off the progress shown.
    int opened;
    const char* text;
    // The same fraction as the text: "19 / 20" goes with 0.95.
    float fill;
    bool reward;
};

// Serves both the table test and the plain tests. GetParam works in TEST_P alone, so the plain
// tests make their own ChestCase or set the levels directly.
class ChestTest : public GiftPagesTest, public ::testing::WithParamInterface<ChestCase> {
protected:
    // The two chest pages keep their progress panel in differently named fields, so the field is
    // passed as a pointer to member and the rest of the set-up is shared.
    template <class T, class Panel>
    T* AddChest(Panel T::*panel) {
        auto* chest = AddPopup<T>();
        chest->closeButton = Child<engine::Button>(chest, "close");
        chest->continueButton = Child<engine::Button>(chest, "continue");
        auto* progress = Object(chest, "progress")->template AddComponent<engine::CanvasGroup>();
        auto* reward = Object(chest, "reward")->template AddComponent<engine::CanvasGroup>();
        chest->*panel = progress;
        chest->rewardPanel = reward;
        chest->claimButton = Child<engine::Button>(reward, "claim");
        chest->claimX2Button = Child<engine::Button>(reward, "claimX2");
        // Two texts, one on the progress panel and one on the chest itself, because the page fills
        // a list and both must show the same progress.
        chest->progressionTexts.push_back(TextOn(progress));
        chest->progressionTexts.push_back(TextOn(chest));
        chest->fillImages.push_back(Child<engine::Image>(progress, "fill"));
        chest->hintGo = Object(reward, "hint");
        chest->boosterGo = Object(reward, "booster");
        chest->hintAmountText = TextOn(reward);
        chest->boosterAmountText = TextOn(reward);
        // A plain claim pays 3 Hints and 1 BoosterTimer, a doubled one twice that; tests that need
        // other amounts change them before the start.
        chest->hintAmountValue = 3;
        chest->boosterAmountValue = 1;
        chest->fadeOutChestPanelDuration = chest->fadeInRewardPanelDuration = 0.5f;
        return chest;
    }
    UIPageChest* Chest(bool star) {
        if (star) return AddChest<UIPageStarChest>(&UIPageStarChest::chestPanel);
        return AddChest<UIPageLevelChest>(&UIPageLevelChest::levelChestPanel);
    }
    // Looks the panel up by the name given in AddChest, since the base type does not tell which of
    // the two fields holds it. Renaming the object there breaks this lookup.
    engine::CanvasGroup* Progress(UIPageChest* chest) {
        return chest->transform()
            ->Find("progress")
            ->gameObject()
            ->GetComponent<engine::CanvasGroup>();
    }
    // The table: `counted` completed levels of one star each, or stars over seven levels.
    void Count(const ChestCase& c) {
        if (c.star) {
            Levels(30, 0);
            int left = c.counted;
            // Hands out three stars a level until none are left: 19 stars become six levels of 3
            // and a seventh of 1. `left` may end below zero, which just stops the loop. The 30
            // levels hold up to 90 stars.
            for (int i = 0; left > 0; ++i) {
                const std::string id = "L" + std::to_string(i);
                levels->UnlockLevelPermanent(id);
                levels->GetLevelById(id).star = std::min(left, 3);
                left -= 3;
            }
        } else {
            Levels(40, c.counted);
        }
    }
};

TEST_P(ChestTest, ProgressAndPanels) {
    const ChestCase& c = GetParam();
    Count(c);
    // Saved before StartAds, because the number of opened chests is read when the page starts.
    saver->Save(c.star ? PlayerPrefsKey::NumberOfOpenedStarChests
                       : PlayerPrefsKey::NumberOfOpenedLevelChests,
                c.opened);
    UIPageChest* chest = Chest(c.star);
    StartAds();
    EXPECT_FALSE(chest->continueButton->interactable);
    Show(chest);
    EXPECT_EQ(c.text, chest->progressionTexts[0]->text);
    EXPECT_EQ(c.text, chest->progressionTexts[1]->text);
    EXPECT_FLOAT_EQ(c.fill, chest->fillImages[0]->GetFillAmount());
    EXPECT_EQ(c.reward, chest->HasChest());
    // Exactly one of the two panels is active once the showing has settled: progress without a
    // chest, reward with one.
    EXPECT_EQ(!c.reward, Progress(chest)->gameObject()->activeSelf());
    EXPECT_EQ(c.reward, chest->rewardPanel->gameObject()->activeSelf());
    if (c.reward) {
        EXPECT_FLOAT_EQ(1, chest->rewardPanel->alpha);
    }
}

// Progress is the count minus the opened chests' cost, held between 0 and the cost of one chest.
// 25 levels read "10 / 10"; 5 levels with one chest opened would be -5 and read "0 / 10"; -3
// opened counts as 0 and gives "5 / 10". The labels become test names, so they must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BothChests, ChestTest,
    ::testing::Values(ChestCase{"levels9", false, 9, 0, "9 / 10", 0.9f, false},
                      ChestCase{"stars19", true, 19, 0, "19 / 20", 0.95f, false},
                      ChestCase{"levels10", false, 10, 0, "10 / 10", 1, true},
                      ChestCase{"stars20", true, 20, 0, "20 / 20", 1, true},
                      ChestCase{"levels25", false, 25, 0, "10 / 10", 1, true},
                      ChestCase{"stars45", true, 45, 0, "20 / 20", 1, true},
                      ChestCase{"levelsBelowOpened", false, 5, 1, "0 / 10", 0, false},
                      ChestCase{"starsBelowOpened", true, 5, 1, "0 / 20", 0, false},
                      ChestCase{"negativeOpened", false, 5, -3, "5 / 10", 0.5f, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChestTest, OneClaimOpensOneChestAndTheNextShowOffersTheNext) {
    for (bool star : {false, true}) {
        SCOPED_TRACE(star ? "star" : "level");
        // 25 levels or 45 stars are enough for two chests with 5 left over, so one claim leaves
        // another chest and a second one does not. Count reads just `star` and `counted`.
        ChestCase c{"", star, star ? 45 : 25, 0, "", 0, true};
        store->DeleteAll();
        // The balances outlive a round, and the expected totals of 1 and 3 boosters assume a start
        // from 0.
        currencies->SetAmount(CurrencyType::Hint, 0);
        currencies->SetAmount(CurrencyType::BoosterTimer, 0);
        audio->played.clear();
        Count(c);
        UIPageChest* chest = Chest(star);
        chest->hintAmountValue = 0;  // the Hint row hidden, still paid (0)
        StartAds();
        Show(chest);
        EXPECT_FALSE(chest->hintGo->activeSelf());
        EXPECT_TRUE(chest->boosterGo->activeSelf());
        EXPECT_EQ("x 1", chest->boosterAmountText->text);
        // Cleared again so that sounds made by starting and showing the page do not mix with those
        // of the claim.
        audio->played.clear();
        Click(chest->claimButton);
        EXPECT_EQ(1, Boosters());
        // Hint 0 still flies (the fly-in layer lives under the first page manager only).
        if (!star) {
            EXPECT_EQ(1u, HintFlyIns());
            EXPECT_EQ(1u, BoosterFlyIns());
        }
        // One chest is taken off: 25 - 10 = 15 levels or 45 - 20 = 25 stars. That is still above
        // the cost, so the text below stays full.
        EXPECT_EQ(star ? 25 : 15, chest->NewCount());
        EXPECT_EQ(star ? "20 / 20" : "10 / 10", chest->progressionTexts[0]->text);
        EXPECT_EQ(1, saver->Load<int>(star ? PlayerPrefsKey::NumberOfOpenedStarChests
                                           : PlayerPrefsKey::NumberOfOpenedLevelChests,
                                      0));
        EXPECT_FALSE(store->HasUnsavedChanges());
        // The sound orders: the star chest clicks first and collects once faded out.
        using Sounds = std::vector<std::string>;
        const Sounds atClaim = star ? Sounds{"ClickButton"} : Sounds{"CollectPoints"};
        EXPECT_EQ(atClaim, audio->played);
        Step(3);
        const Sounds fadedOut =
            star ? Sounds{"ClickButton", "CollectPoints"} : Sounds{"CollectPoints"};
        EXPECT_EQ(fadedOut, audio->played);
        EXPECT_FALSE(chest->isShown);
        // The second chest is waiting, yet the page has hidden itself; it is offered at the next
        // showing.
        EXPECT_TRUE(chest->HasChest());
        Show(chest);
        EXPECT_TRUE(chest->rewardPanel->gameObject()->activeSelf()) << "the next chest";
        // Doubled: twice the amounts, the texts single.
        AdvertReady();
        Click(chest->claimX2Button);
        Watch();
        // 1 from the plain claim and 2 from the doubled one.
        EXPECT_EQ(3, Boosters());
        EXPECT_EQ("x 1", chest->boosterAmountText->text);
        // Two chests opened leave 5, which is under the cost of either chest.
        EXPECT_FALSE(chest->HasChest());
        engine::GameObject::Destroy(manager->gameObject());
        Step();
        manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
}

TEST_F(ChestTest, LateRewardAndClosingKeepTheChest) {
    // 20 levels are worth two chests, so a wrongly repeated payment would have a second chest to
    // take and would show up in the counts.
    Levels(40, 20);
    auto* chest = Chest(false);
    StartAds();
    Show(chest);
    // Not ready, then closed early: both buttons live, nothing paid.
    Click(chest->claimX2Button);
    AdvertReady();
    Click(chest->claimX2Button);
    ASSERT_TRUE(core.Answer("ShowRewarded", engine::SimAnswer::Ok("displayed hidden reward")));
    // One step is enough for the advert to close but not for the reward to arrive, the gap in
    // which the plain claim is pressed.
    Step();
    EXPECT_EQ(0, Hints());
    EXPECT_TRUE(chest->claimButton->interactable && chest->isShown);
    Click(chest->claimButton);  // pressed before the late reward
    Step(6);
    EXPECT_EQ(3, Hints()) << "one chest, paid once";
    // One opened chest leaves 10 of the 20 levels, just enough for the chest that the closing
    // check below relies on.
    EXPECT_EQ(1, chest->numberOfOpenedChests);
    // Closing with a chest waiting keeps it.
    Show(chest);
    Click(chest->closeButton);
    Step(3);
    EXPECT_TRUE(chest->HasChest());
    EXPECT_EQ(1, chest->numberOfOpenedChests);
}

// Shown again while its panel fades out: the older fade's end leaves the new showing alone.
TEST_F(ChestTest, AnOvertakenPanelFadeChangesNothing) {
    // Exactly one chest's worth, so taking the star of a single level is enough to withdraw it.
    Levels(40, 10);
    auto* chest = Chest(false);
    StartAds();
    chest->Show().Forget();
    Step();  // the panel fades half way
    // Hidden and at once shown again, with no chest waiting any more this time.
    levels->GetLevelById("L0").star = 0;
    // No step between hiding and showing, so the fade begun by the first showing is still under
    // way when the second begins.
    chest->Hide().Forget();
    chest->Show().Forget();
    Step(4);
    // If the end of the older fade still took effect, it would switch this panel off or leave it
    // faded; it must stay active at full alpha.
    EXPECT_TRUE(Progress(chest)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(1, Progress(chest)->alpha);
}

// Covers the gift whose amounts are set from outside before it is shown, by the test itself and
// then by a button of another page.
TEST_F(GiftPagesTest, RewardGift) {
    auto* gift = AddPopup<UIPageRewardGift>();
    gift->claimButton = Child<engine::Button>(gift, "claim");
    gift->claimX2Button = Child<engine::Button>(gift, "claimX2");
    gift->hintGo = Object(gift, "hint");
    gift->boosterGo = Object(gift, "booster");
    gift->hintAmountText = TextOn(gift);
    gift->boosterAmountText = TextOn(gift);
    auto* cheat = AddPage<UIPageCheat>();
    cheat->rewardGiftButton = Child<engine::Button>(cheat, "gift");
    StartAds();
    // Set before showing; an amount of 0 hides that currency's row, as the booster check below
    // expects.
    gift->SetHintAmount(3);
    gift->SetBoosterAmount(0);
    Show(gift);
    EXPECT_TRUE(gift->hintGo->activeSelf());
    EXPECT_FALSE(gift->boosterGo->activeSelf());
    EXPECT_EQ("x 3", gift->hintAmountText->text);
    // An advert closed early pays nothing and the page stays.
    AdvertReady();
    Click(gift->claimX2Button);
    Watch("displayed hidden");
    EXPECT_EQ(0, Hints());
    EXPECT_TRUE(gift->isShown);
    Click(gift->claimButton);
    Step(3);
    EXPECT_EQ(3, Hints());
    EXPECT_EQ(0, Boosters());
    // Shown a second time without setting the amounts again, so the page must still hold its 3
    // Hints after a claim.
    Show(gift);
    AdvertReady();
    Click(gift->claimX2Button);
    Watch();
    // 3 from the plain claim plus twice 3 from the watched advert.
    EXPECT_EQ(9, Hints());
    EXPECT_FALSE(gift->isShown);
    // The debug strip's button offers 3 hints and a booster.
    Click(cheat->rewardGiftButton);
    Step(3);
    EXPECT_TRUE(gift->isShown);
    EXPECT_TRUE(gift->boosterGo->activeSelf());
    EXPECT_EQ("x 1", gift->boosterAmountText->text);
    Click(gift->claimButton);
    Step(3);
    // 9 plus the 3 offered by the button, paid single because the plain claim was pressed.
    EXPECT_EQ(12, Hints());
    EXPECT_EQ(1, Boosters());
}

}  // namespace
