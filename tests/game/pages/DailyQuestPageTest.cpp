/*
 * Drives the daily quest page from the choice of the day's quests to the claiming of rewards. A
 * test makes its quests first, may store a saved choice, then calls Build, which wires cells,
 * bonus row and fly-in layer and starts the pages; the page reads or makes the choice at that
 * point. Advance moves a quest on, ShowPage draws and sorts the cells, and ClaimHandler stands for
 * a press on the claim button. The results are read from the store, the currencies, the commit
 * counter, the sounds and the icon pools.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/IRewardCommit.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/dailyquest/QuestCondition.h"
#include "game/dailyquest/QuestRewards.h"
#include "game/pages/UIDailyQuestCell.h"
#include "game/pages/UIDailyQuestCompletedAllQuest.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/pages/UIPageDailyQuest.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/pages/PagesFixture.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// Counts the commits instead of performing them, so a test can tell that a claim made one commit
// and a refused claim made none.
class CountingCommit : public IRewardCommit {
public:
    void CommitReward() override { ++commits; }
    int commits = 0;
};

// The quest page with `cellCount` cells over a container of `quests`, the bonus row and the
// fly-in layer; each quest pays `1 Hint` a step.
class DailyQuestPageTest : public PagesTest {
protected:
    DailyQuestPageTest() {
        engine::Random::InitState(3);
        ServiceLocator::Registry<IRewardCommit>(commit);
        // Emptied so that the first MakeQuest gets position 0; the saved choices in the tests are
        // written against that numbering.
        container->quests.clear();
    }

    // Each number in `steps` makes one condition and one reward of 1, kept at the same index. {3,
    // 2} is thus a quest of two steps that pays twice. Call it before Build, which initialises the
    // container and starts the page on the quests present then.
    std::shared_ptr<Quest> MakeQuest(const std::string& name, std::vector<int> steps,
                                     CurrencyType currency = CurrencyType::Hint) {
        auto quest = std::make_shared<Quest>();
        quest->name = name;
        quest->descriptionId = "Quest." + name;
        for (int n : steps) {
            auto c = std::make_shared<QuestCondition>();
            c->numberOfRequirements = n;
            quest->conditions.push_back(c);
            auto r = std::make_shared<QuestRewardCurrency>();
            r->currencyType = currency;
            r->amount = 1;
            quest->rewards.push_back(r);
        }
        // The order of calls is the quest's position in the container, the number that a saved
        // choice refers to.
        container->quests.push_back(quest);
        return quest;
    }

    UIProgressBar* Bar(engine::Component* parent) {
        auto* bar = Child<UIProgressBar>(parent, "bar");
        bar->text = TextOn(bar);
        return bar;
    }

    // Builds the page (cells named after nothing: they are found by their quest) and starts it.
    void Build(int cellCount) {
        effect = AddPage<UIPageCurrencyEffect>();
        auto* layer = GameObject::Create("Layer", effect->transform());
        effect->receivedEffectGroup = layer->AddComponent<engine::CanvasGroup>();
        effect->hintPrefab = icon.get();
        effect->boosterPrefab = icon.get();
        effect->hintMovementTarget = RectTransform::Of(*GameObject::Create("HintCounter"));
        effect->boosterMovementTarget = RectTransform::Of(*GameObject::Create("BoosterCounter"));
        effect->scaleDuration = effect->moveDuration = 0.25f;

        page = AddPage<UIPageDailyQuest>();
        page->closeButton = Child<engine::Button>(page, "close");
        page->moveDuration = 0.5f;
        auto* list = GameObject::Create("List", page->transform());
        for (int i = 0; i < cellCount; ++i) {
            auto* slot = RectTransform::Of(*GameObject::Create("Slot", list->transform()));
            // Slot i stands at y = -200 * i: 0, -200, -400 and so on. The reorder test checks the
            // cells against the same formula.
            slot->SetLocalPosition({0, -200.0f * i, 0});
            page->cellPositions.push_back(slot);
            auto* cell = GameObject::Create("Cell" + std::to_string(i), list->transform())
                             ->AddComponent<UIDailyQuestCell>();
            cell->claimButton = Child<engine::Button>(cell, "claim");
            cell->questDescription = TextOn(cell);
            cell->rewardAmounts.push_back(TextOn(cell));
            cell->progressBar = Bar(cell);
            cell->claimedGameObjects.push_back(GameObject::Create("claimed", cell->transform()));
            cell->uncompletedGameObjects.push_back(
                GameObject::Create("uncompleted", cell->transform()));
            page->cells.push_back(cell);
        }
        bonus = GameObject::Create("Bonus", page->transform())
                    ->AddComponent<UIDailyQuestCompletedAllQuest>();
        bonus->claimButton = Child<engine::Button>(bonus, "claim");
        bonus->progressBar = Bar(bonus);
        auto reward = std::make_shared<QuestRewardCurrencyMultiple>();
        // Two currencies in one reward, so that a single claim of the bonus must feed both icon
        // pools.
        reward->rewards = {{CurrencyType::BoosterTimer, 1}, {CurrencyType::Hint, 2}};
        bonus->questReward = reward;
        page->completedAllQuest = bonus;
        // The game flow has read the day's progress before the pages start.
        container->Init({});
        // Done after Init and before StartPages, so the container has its currency repository by
        // the time the pages start.
        container->Inject(std::static_pointer_cast<ICurrencyRepository>(currencies));
        StartPages();
    }

    void Advance(const std::shared_ptr<Quest>& quest, int times) {
        // The progression is asked for anew on each turn, not kept across increases.
        for (int i = 0; i < times; ++i) quest->GetProgression()->IncreaseProgression();
    }
    void ShowPage() {
        auto shown = page->Show();
        StepUntil(shown);
        // Fatal for this helper only: on failure the slides are not stepped, and the calling test
        // continues.
        ASSERT_TRUE(shown.IsCompleted());
        Step(4);  // the slides
    }
    // The quests of the cells in display order, by name.
    std::string Order() {
        std::string s;
        // Reads the quest of each cell without a check, so use it only when every cell has been
        // given one.
        for (const auto& cell : page->cells) s += cell->quest->name;
        return s;
    }
    // Sorting changes which cell stands at which index, so a cell is looked up by its quest. The
    // result is null when no cell shows the quest, and the callers use it unchecked.
    UIDailyQuestCell* CellOf(const std::shared_ptr<Quest>& quest) {
        for (const auto& cell : page->cells)
            if (cell->quest == quest) return cell.get();
        return nullptr;
    }

    // Another name for the base fixture's `quests`, not a second container: what is added here is
    // what the page sees.
    std::shared_ptr<DailyQuestContainer>& container = quests;
    std::shared_ptr<CountingCommit> commit = std::make_shared<CountingCommit>();
    std::shared_ptr<GameObject> icon = GameObject::CreateDetached("Icon");
    UIPageCurrencyEffect* effect = nullptr;
    UIPageDailyQuest* page = nullptr;
    UIDailyQuestCompletedAllQuest* bonus = nullptr;
};

}  // namespace

TEST_F(DailyQuestPageTest, AFirstStartChoosesDistinctQuestsAndSavesTheirPositions) {
    // Ten quests for three cells leave a real choice, so a repeated pick would be possible if
    // nothing prevented it.
    for (int i = 0; i < 10; ++i) MakeQuest("Q" + std::to_string(i), {2});
    EXPECT_FALSE(UIPageDailyQuest().CanClaimQuests()) << "nothing before the start";
    Build(3);
    ASSERT_EQ(page->chosenQuests.size(), 3u);
    std::vector<int> saved =
        engine::Json::parse(store->GetString("ChosenQuestsIndex")).get<std::vector<int>>();
    ASSERT_EQ(saved.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The store holds positions in the container, in the same order as the chosen quests and
        // the cells.
        EXPECT_EQ(container->GetQuestByIndex(saved[i]), page->chosenQuests[i]);
        EXPECT_EQ(page->cells[i]->quest, page->chosenQuests[i]);
    }
    EXPECT_NE(saved[0], saved[1]);
    EXPECT_NE(saved[1], saved[2]);
    EXPECT_NE(saved[0], saved[2]);
}

TEST_F(DailyQuestPageTest, AnUnreadableChoiceIsKeptAsideAndTheDayChosenAfresh) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each text is judged for 3 cells and 4 quests. Positions run from 0 to 3, so 4 and -1 are
    // outside, [2,0,2] names quest 2 twice, and two entries cannot fill three cells.
    for (Case c : {Case{"{not json", "not a JSON array"}, Case{"{\"a\":1}", "not a JSON array"},
                   Case{"[0,\"1\",2]", "not an integer"}, Case{"[0,1,4]", "outside"},
                   Case{"[0,-1,2]", "outside"}, Case{"[2,0,2]", "twice"},
                   Case{"[0,1]", "2 quests for 3 cells"}}) {
        std::vector<int> read;
        auto why = UIPageDailyQuest::WhyChoiceFails(c.text, 3, 4, read);
        ASSERT_TRUE(why) << c.text;
        EXPECT_NE(why->find(c.why), std::string::npos) << c.text << ": " << *why;
    }
    std::vector<int> read;
    // Four entries for three cells pass: a choice may be longer than the cells need, but not
    // shorter. No reason is returned, and `read` receives the positions in their saved order.
    EXPECT_FALSE(UIPageDailyQuest::WhyChoiceFails("[3,0,1,2]", 3, 4, read));
    EXPECT_EQ(read, (std::vector<int>{3, 0, 1, 2}));

    // On the page: logged, kept under ".corrupt", and a fresh choice saved.
    for (int i = 0; i < 4; ++i) MakeQuest("Q" + std::to_string(i), {2});
    // Well-formed JSON of the right length, but with 0 twice, so it is the content and not the
    // parsing that gets it refused.
    store->SetString("ChosenQuestsIndex", "[0,0,1]");
    Build(3);
    EXPECT_EQ(store->GetString("ChosenQuestsIndex.corrupt"), "[0,0,1]");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ChosenQuestsIndex"), 1);
    EXPECT_EQ(page->chosenQuests.size(), 3u);
    EXPECT_NE(store->GetString("ChosenQuestsIndex"), "[0,0,1]");
    // The fresh choice has to pass the same check that the stored one failed.
    EXPECT_FALSE(
        UIPageDailyQuest::WhyChoiceFails(store->GetString("ChosenQuestsIndex"), 3, 4, read));
}

TEST_F(DailyQuestPageTest, AChoiceOfAnotherKindIsKeptAsideToo) {
    for (int i = 0; i < 3; ++i) MakeQuest("Q" + std::to_string(i), {2});
    // An integer under the key that should hold text. It is set aside with its own type, so it is
    // read back with GetInt.
    store->SetInt("ChosenQuestsIndex", 7);
    Build(3);
    EXPECT_EQ(store->GetInt("ChosenQuestsIndex.corrupt"), 7);
    EXPECT_EQ(page->chosenQuests.size(), 3u);
}

namespace {
// `saved` is the stored choice, `states` has one letter per entry of it, in that order and not in
// quest order, and `order` is the expected row of names.
struct ReorderCase {
    std::string saved, states, order;  // states per saved quest: p(rogress) c(laim) f(inished)
};
class DailyQuestReorderTest : public DailyQuestPageTest,
                              public ::testing::WithParamInterface<ReorderCase> {};
}  // namespace

TEST_P(DailyQuestReorderTest, ShowingPutsClaimableFirstReversedThenInProgressThenFinished) {
    const ReorderCase& c = GetParam();
    // The goals fit the letters: one advance leaves a goal of 2 in progress, two complete it, and
    // C's goal of 1 can be completed and claimed to finish it. A new case should give `f` to C and
    // the other letters to the rest.
    std::vector<std::shared_ptr<Quest>> byIndex = {MakeQuest("A", {2}), MakeQuest("B", {2}),
                                                   MakeQuest("C", {1}), MakeQuest("D", {2})};
    store->SetString("ChosenQuestsIndex", c.saved);
    Build(static_cast<int>(c.states.size()));
    std::vector<int> saved = engine::Json::parse(c.saved).get<std::vector<int>>();
    for (size_t i = 0; i < saved.size(); ++i) {
        const auto& quest = byIndex[saved[i]];
        if (c.states[i] == 'p') Advance(quest, 1);
        if (c.states[i] == 'c') Advance(quest, 2);
        if (c.states[i] == 'f') {
            Advance(quest, 1);
            // Claimed on the quest itself, before the page is shown, so the sorting on show has to
            // find it finished.
            ASSERT_TRUE(quest->TryClaimReward());
        }
    }
    ShowPage();
    EXPECT_EQ(Order(), c.order);
    for (size_t i = 0; i < page->cells.size(); ++i) {
        // The cells themselves are re-sorted and moved: the cell at index i stands where slot i
        // is, and its sibling index grows with i.
        EXPECT_FLOAT_EQ(page->cells[i]->transform()->localPosition().y, -200.0f * i);
        if (i > 0) {
            EXPECT_LT(page->cells[i - 1]->transform()->GetSiblingIndex(),
                      page->cells[i]->transform()->GetSiblingIndex());
        }
    }
}

// In the first case A is in progress, B and D are claimable and C is finished. The claimable pair
// is reversed to D, B, then come A and C: DBAC.
INSTANTIATE_TEST_SUITE_P(Orders, DailyQuestReorderTest,
                         ::testing::Values(ReorderCase{"[0,1,2,3]", "pcfc", "DBAC"},
                                           ReorderCase{"[1,2,0]", "cfp", "BAC"},
                                           ReorderCase{"[1,3]", "cc", "DB"}));

TEST_F(DailyQuestPageTest, AClaimPaysFliesCommitsAndCarriesTheSurplus) {
    auto a = MakeQuest("A", {1});
    auto b = MakeQuest("B", {3, 2});
    store->SetString("ChosenQuestsIndex", "[0,1]");
    Build(2);
    // Three of the five complete the first step; the other two are surplus that must fill the
    // second step, whose goal is 2.
    Advance(b, 5);
    ShowPage();
    EXPECT_EQ(Order(), "BA");
    UIDailyQuestCell* cell = CellOf(b);
    EXPECT_TRUE(cell->claimButton->gameObject()->activeSelf());
    // No text was set for this id, and the fixture's localization then gives the id in angle
    // brackets.
    EXPECT_EQ(cell->questDescription->text, "<Quest.B>");

    cell->ClaimHandler();
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Hint), 1);
    EXPECT_EQ(commit->commits, 1);
    EXPECT_EQ(effect->hintsSpawned.size(), 10u) << "the paid reward's fly-in";
    EXPECT_TRUE(effect->boosterSpawned.empty());
    // The surplus of 5 - 3 = 2 has moved to the second step, so the bar reads 2 of 2.
    EXPECT_EQ(cell->progressBar->currentValue, 2);
    EXPECT_EQ(cell->progressBar->maxValue, 2);
    EXPECT_TRUE(cell->claimButton->gameObject()->activeSelf()) << "step 2 is complete already";
    EXPECT_TRUE(page->CanClaimQuests());
    Step(4);
    // B is still claimable through its second step, so it keeps its place ahead of A.
    EXPECT_EQ(Order(), "BA");
    EXPECT_EQ(audio->played.back(), "CollectPoints");

    // The last step: claimed, to the end; a second claim pays nothing and only clicks.
    cell->ClaimHandler();
    Step(4);
    // B is finished now and sinks below A, which is in progress without a single advance.
    EXPECT_EQ(Order(), "AB");
    EXPECT_TRUE(cell->claimedGameObjects[0]->activeSelf());
    EXPECT_FALSE(cell->claimButton->gameObject()->activeSelf());
    EXPECT_FALSE(page->CanClaimQuests());
    // Counted before the refused claim, to show that it adds exactly one sound, the click.
    size_t sounds = audio->played.size();
    cell->ClaimHandler();
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Hint), 2);
    EXPECT_EQ(commit->commits, 2);
    ASSERT_EQ(audio->played.size(), sounds + 1);
    EXPECT_EQ(audio->played.back(), "ClickButton");
}

TEST_F(DailyQuestPageTest, AHiddenPageStillAnswersAndRedrawsAtTheNextShow) {
    auto a = MakeQuest("A", {2});
    // Set before Build, as the description is expected to be there before any show. The step's
    // goal of 2 takes the place of {0}.
    localization->texts["Quest.A"] = "Win {0} levels";
    store->SetString("ChosenQuestsIndex", "[0]");
    Build(1);
    UIDailyQuestCell* cell = page->cells[0].get();
    EXPECT_EQ(cell->questDescription->text, "Win 2 levels");
    EXPECT_FALSE(page->CanClaimQuests());
    Advance(a, 2);
    // The answer comes from the quest and not from what is drawn, so it changes while the bar
    // below still reads 0.
    EXPECT_TRUE(page->CanClaimQuests()) << "hidden";
    EXPECT_EQ(cell->progressBar->currentValue, 0) << "drawn only while shown";

    // A translation with a stray brace is shown as it stands.
    localization->texts["Quest.A"] = "Win {0 levels}";
    // A change of language redraws the description even on a hidden page, unlike progress, which
    // waits for the next show.
    localization->changed.Invoke();
    EXPECT_EQ(cell->questDescription->text, "Win {0 levels}");

    ShowPage();
    EXPECT_EQ(cell->progressBar->currentValue, 2);
    EXPECT_TRUE(cell->claimButton->gameObject()->activeSelf());
    EXPECT_FALSE(cell->uncompletedGameObjects[0]->activeSelf());
}

TEST_F(DailyQuestPageTest, TheBonusPaysOnceWhenEveryQuestIsComplete) {
    auto a = MakeQuest("A", {1});
    auto b = MakeQuest("B", {1});
    auto c = MakeQuest("C", {1});
    store->SetString("ChosenQuestsIndex", "[0,1,2]");
    Build(3);
    // Two of three quests are complete, so the bonus shows 2 of 3 and offers no claim.
    Advance(a, 1);
    Advance(b, 1);
    ShowPage();
    EXPECT_EQ(bonus->progressBar->currentValue, 2);
    EXPECT_EQ(bonus->progressBar->maxValue, 3);
    EXPECT_FALSE(bonus->claimButton->gameObject()->activeSelf());
    EXPECT_TRUE(bonus->uncompletedGameObjects.empty() ||
                bonus->uncompletedGameObjects[0]->activeSelf());

    Advance(c, 1);  // complete, not yet claimed
    // Claiming A brings the bonus row up to date. It counts completed quests whether claimed or
    // not: B and C are unclaimed and the bar still reaches 3 of 3.
    CellOf(a)->ClaimHandler();
    EXPECT_EQ(bonus->progressBar->currentValue, 3);
    EXPECT_TRUE(bonus->claimButton->gameObject()->activeSelf());
    // Taken after A's claim, which makes a commit of its own, so the difference below belongs to
    // the bonus alone.
    int commits = commit->commits;
    bonus->ClaimHandler();
    EXPECT_EQ(currencies->GetAmount(CurrencyType::BoosterTimer), 1);
    // One hint from A's claim and two from the bonus.
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Hint), 1 + 2);
    EXPECT_TRUE(store->HasKey("IsClaimedAllQuests"));
    EXPECT_EQ(commit->commits, commits + 1) << "the flag and the hints in one commit";
    EXPECT_EQ(effect->boosterSpawned.size(), 10u);
    EXPECT_EQ(effect->hintsSpawned.size(), 10u);
    EXPECT_FALSE(bonus->claimButton->gameObject()->activeSelf());
    // The button is already hidden, but the handler is called directly: the refusal must come from
    // the claim itself.
    bonus->ClaimHandler();
    EXPECT_EQ(currencies->GetAmount(CurrencyType::Hint), 3) << "once a day";
}

TEST_F(DailyQuestPageTest, ACellsNewSlideKillsItsLast) {
    MakeQuest("A", {1});
    store->SetString("ChosenQuestsIndex", "[0]");
    Build(1);
    UIDailyQuestCell* cell = page->cells[0].get();
    // The first slide has the longer time, 1 against 0.25. Left running, it would outlast the
    // second and pull the cell to 100, so ending at 300 shows that it was stopped.
    cell->MoveTo(100, 0, 1, engine::Ease::Linear);
    Step();
    cell->MoveTo(300, 0, 0.25f, engine::Ease::Linear);
    Step(6);
    EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, 300);
}
