// The day's quests in the whole game: the quest day on the test's clock, kills between flushes,
// and the quest page played with the scripted finger.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PreferenceStore.h"
#include "engine/input/FingerDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/Message.h"
#include "game/dailyquest/QuestProgression.h"
#include "game/pages/UIPageCurrencyEffect.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageDailyQuest.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

namespace fs = std::filesystem;
using engine::DateTime;

namespace {

// The game over a store in a file, so that a kill (the store dropped unflushed) can be played.
class DailyQuestFlowTest : public ::testing::Test {
protected:
    // The process id and the test name keep runs in parallel off each other's file. A file left
    // under the same name is removed before the store opens, so each test starts empty.
    DailyQuestFlowTest()
        : file(fs::temp_directory_path() /
               ("daily-quests-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db")) {
        fs::remove(file);
        Reopen();
    }
    // The order matters: the game goes first because it works on the store, then an in-memory
    // store takes the place of the one in the file, and only then are the files removed. The
    // endings cover the database and the two side files SQLite may keep next to it. The clock is
    // shared by the process, so it is given back to the system for later tests.
    ~DailyQuestFlowTest() override {
        game.reset();
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
        engine::Clock::UseSystem();
    }

    // The pointer is taken again because the earlier one belongs to the store that was just
    // replaced.
    void Reopen() {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::Open(file));
        store = &engine::PreferenceStore::Current();
    }
    // The clock is fixed before the boot, since the start decides whether a new quest day has
    // begun. An earlier game must be gone by now, through Quit or Kill: the assignment builds the
    // new GameRun first, and the old one's destructor would then clear the containers the new one
    // had filled. Pages, quests and the manager of an earlier run must not be used after this.
    void Start(DateTime at) {
        engine::Clock::SetFixed(at);
        game = std::make_unique<GameRun>(store);
        ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageHome>(); }));
        manager = game->manager();
    }
    // The game quits as a player leaves it: everything saved.
    void Quit() {
        manager->SaveData();
        game.reset();
    }
    // The process dies: what was not flushed is gone.
    void Kill() {
        // No SaveData here, unlike Quit. The store is opened again from the file, so the next
        // start sees only what was flushed before.
        game.reset();
        Reopen();
    }
    UIPageDailyQuest* Quests() { return game->Page<UIPageDailyQuest>(); }
    // Gives null when the container has no quest of that name; IndexOf then reports a negative
    // index, which the rate quest test relies on.
    std::shared_ptr<Quest> QuestNamed(const std::string& name) {
        for (const auto& q : manager->dailyQuestContainer->quests)
            if (q->name == name) return q;
        return nullptr;
    }
    int IndexOf(const std::string& name) {
        return manager->dailyQuestContainer->IndexOf(QuestNamed(name));
    }
    // Corners 0 and 2 are opposite, so half their sum is the centre: (100, 40) and (300, 120) give
    // (200, 80). Frames have to be stepped afterwards for the tap to be handled.
    void TapRect(engine::Transform* t) {
        auto* rect = dynamic_cast<engine::RectTransform*>(t);
        ASSERT_NE(rect, nullptr);
        auto corners = rect->GetWorldCorners();
        engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::FingerDriver::Current().Tap({middle.x, middle.y});
    }

    fs::path file;
    engine::PreferenceStore* store = nullptr;
    std::unique_ptr<GameRun> game;
    GameManager* manager = nullptr;
};

// The first pair is only 20 minutes apart but crosses midnight; the second is 23 hours 40 minutes
// apart within one date. Together they show that the date decides, not the time elapsed.
const DateTime kLateEvening(2026, 3, 1, 23, 50, 0);
const DateTime kPastMidnight(2026, 3, 2, 0, 10, 0);
const DateTime kEarly(2026, 3, 2, 0, 10, 0);
const DateTime kLate(2026, 3, 2, 23, 50, 0);

}  // namespace

TEST_F(DailyQuestFlowTest, TheQuestDayTurnsAtMidnightOfTheClock) {
    struct Case {
        DateTime first, second;
        bool newDay;
    };
    for (Case c : {Case{kLateEvening, kPastMidnight, true}, Case{kEarly, kLate, false}}) {
        SCOPED_TRACE(c.newDay);
        // The emptied store is flushed too, so the second case inherits neither the quests nor the
        // claim of the first.
        store->DeleteAll();
        store->Save();
        Start(c.first);
        std::string chosen = store->GetString("ChosenQuestsIndex");
        ASSERT_FALSE(chosen.empty());
        auto quest = Quests()->chosenQuests.at(0);
        // One step of progress, to be found again on the same day and gone on a new one.
        quest->GetProgression()->IncreaseProgression();
        // Only the presence of this key is checked after the restart: a new day removes it, the
        // same day leaves it.
        store->SetInt("IsClaimedAllQuests", 0);
        Quit();

        Start(c.second);
        EXPECT_EQ(store->HasKey("IsClaimedAllQuests"), !c.newDay);
        quest = Quests()->chosenQuests.at(0);
        if (c.newDay) {
            // A fresh choice: yesterday's first quest may be drawn again, but not its progress.
            for (const auto& q : Quests()->chosenQuests)
                EXPECT_EQ(q->GetProgression()->GetCurrentValue(), 0);
        } else {
            EXPECT_EQ(store->GetString("ChosenQuestsIndex"), chosen);
            EXPECT_EQ(quest->GetProgression()->GetCurrentValue(), 1);
        }
        Quit();
    }
}

TEST_F(DailyQuestFlowTest, TheRateQuestIsDroppedOnANewDayOnlyOnceRated) {
    Start(kLateEvening);
    ASSERT_GE(IndexOf("RateQuest"), 0);
    Quit();
    // Written between two runs, so the next start, at 23:51 of the same day, is the first to see
    // it. The quest must stay until the date changes.
    store->SetString("Rate", "");
    Start(kLateEvening + engine::TimeSpan::FromSeconds(60));
    EXPECT_GE(IndexOf("RateQuest"), 0) << "the same day keeps it";
    Quit();
    Start(kPastMidnight);
    EXPECT_LT(IndexOf("RateQuest"), 0) << "rated: a new day leaves it out";
}

TEST_F(DailyQuestFlowTest, UnreadableProgressOfTodayIsKeptAsideAndTheQuestsStartAfresh) {
    Start(kEarly);
    Quit();
    // The start time saved by Quit is left alone and kLate falls on the same date, so the next
    // start has to read this text instead of dropping it as yesterday's.
    store->SetString("DailyQuestProgress", "[{\"broken\"");
    store->Save();
    engine::LogCapture log;
    Start(kLate);
    EXPECT_EQ(store->GetString("DailyQuestProgress.corrupt"), "[{\"broken\"");
    for (const auto& q : Quests()->chosenQuests)
        EXPECT_EQ(q->GetProgression()->GetCurrentValue(), 0);
}

TEST_F(DailyQuestFlowTest, APlayPastMidnightKeepsItsQuestsAndTheNextStartBeginsANewDay) {
    Start(kLateEvening);
    std::string chosen = store->GetString("ChosenQuestsIndex");
    std::vector<std::shared_ptr<Quest>> quests = Quests()->chosenQuests;
    // The date changes under a running game. The quests are compared as shared pointers below, so
    // they must be the very same objects, not just an equal choice.
    engine::Clock::SetFixed(kPastMidnight);
    game->StepFor(2);
    EXPECT_EQ(Quests()->chosenQuests, quests);
    EXPECT_EQ(store->GetString("ChosenQuestsIndex"), chosen);
    Quit();
    Start(kPastMidnight + engine::TimeSpan::FromSeconds(60));
    auto start = store->GetString("DailyQuestProgressStartTime");
    EXPECT_NE(start.find("03/02/2026"), std::string::npos) << start;
}

TEST_F(DailyQuestFlowTest, AKillAfterANewDaysFlushGivesTodayNoneOfYesterdaysClaims) {
    Start(kLateEvening);
    auto quest = Quests()->chosenQuests.at(0);
    // The bound ends the loop if the step never completes; the claim asserted below would then
    // fail instead of the test hanging.
    for (int i = 0; i < 20 && !quest->GetProgression()->IsCompletedCurrentStep(); ++i)
        quest->GetProgression()->IncreaseProgression();
    ASSERT_TRUE(quest->TryClaimReward());
    Quit();

    Start(kPastMidnight);
    // This writes out what the new day's start has left in the store, without the SaveData that
    // Quit would do. The start after the kill is on the same date, so any claim of yesterday still
    // in the file would pass for today's.
    store->Save();  // a flush before the next save, as the daily gift's
    Kill();
    Start(kPastMidnight + engine::TimeSpan::FromSeconds(60));
    for (const auto& q : manager->dailyQuestContainer->quests) {
        EXPECT_FALSE(q->GetProgression()->IsClaimed()) << q->name;
        EXPECT_EQ(q->GetProgression()->GetCurrentStep(), 0) << q->name;
    }
}

TEST_F(DailyQuestFlowTest, AFirstStartsChoiceFlushedAloneStillStartsAndClaims) {
    Start(kEarly);
    std::string chosen = store->GetString("ChosenQuestsIndex");
    store->Save();  // the choice reaches the file, the progress never does
    Kill();
    // Makes sure the file really holds a choice without progress, or the start below would prove
    // nothing.
    ASSERT_FALSE(store->HasKey("DailyQuestProgress"));
    ASSERT_EQ(store->GetString("ChosenQuestsIndex"), chosen);

    Start(kEarly + engine::TimeSpan::FromSeconds(60));
    EXPECT_TRUE(engine::Application::failure().empty()) << engine::Application::failure();
    auto quest = Quests()->chosenQuests.at(0);
    for (int i = 0; i < 20 && !quest->GetProgression()->IsCompletedCurrentStep(); ++i)
        quest->GetProgression()->IncreaseProgression();
    // The reward may be paid in either currency, so both are added up after the claim.
    int hints = manager->currencyRepository->GetAmount(CurrencyType::Hint);
    EXPECT_TRUE(quest->TryClaimReward());
    EXPECT_GT(manager->currencyRepository->GetAmount(CurrencyType::Hint) +
                  manager->currencyRepository->GetAmount(CurrencyType::BoosterTimer),
              hints);
}

TEST_F(DailyQuestFlowTest, AThreeStarWinLightsTheBadgeAndAClaimRaisesTheHints) {
    // The day's choice set beforehand: the three-star quest in the first cell, one win short.
    Start(kEarly);
    // The first run is needed only to learn the quest's index. The other two entries are picked so
    // that no index repeats: 0 gives [0,1,2], 2 gives [2,0,1] and 5 gives [5,0,2].
    const int three = IndexOf("ThreeStarsInARow");
    Quit();
    store->SetString("ChosenQuestsIndex", "[" + std::to_string(three) + "," +
                                              std::to_string(three == 0 ? 1 : 0) + "," +
                                              std::to_string(three == 2 ? 1 : 2) + "]");
    store->Save();
    Start(kEarly + engine::TimeSpan::FromSeconds(60));
    // Hiding takes frames, so a second is stepped before going on.
    game->Page<UIPageDailyGift>()->Hide().Forget();
    game->StepFor(1);
    auto quest = QuestNamed("ThreeStarsInARow");
    ASSERT_EQ(Quests()->chosenQuests.at(0), quest);
    auto* home = game->Page<UIPageHome>();
    EXPECT_FALSE(home->dailyQuestNotifications->activeSelf());
    // Two of the three wins are set here, and the level won below brings the third.
    quest->GetProgression()->IncreaseProgression();
    quest->GetProgression()->IncreaseProgression();

    Messenger::Broadcast(Message::PlayLevelById, std::string("Level_001"));
    ASSERT_TRUE(
        game->StepUntil([&] { return game->Shown<UIPageGameplay>() && game->TapStepWaits(); }));
    game->TapObject("Star");
    ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageWin>(); }, 10));
    game->StepFor(1.5f);
    game->TapUi("Back");
    ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageHome>(); }, 10));
    game->StepFor(1);
    EXPECT_TRUE(home->dailyQuestNotifications->activeInHierarchy()) << "the badge is lit";

    game->TapUi("DailyQuest");
    ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageDailyQuest>(); }, 5));
    game->StepFor(1);
    UIDailyQuestCell* cell = Quests()->cells.at(0).get();
    ASSERT_EQ(cell->quest, quest) << "claimable first";
    ASSERT_TRUE(cell->claimButton->gameObject()->activeInHierarchy());
    int hints = manager->currencyRepository->GetAmount(CurrencyType::Hint);
    // Each cell has a claim button of its own, so this one is tapped by its transform and not
    // looked up by name.
    TapRect(cell->claimButton->transform());
    game->StepFor(0.2f);
    EXPECT_EQ(manager->currencyRepository->GetAmount(CurrencyType::Hint), hints + 2);
    EXPECT_EQ(home->totalHintText->text, std::to_string(hints + 2));
    EXPECT_FALSE(home->dailyQuestNotifications->activeSelf());
    // The number of flying icons is not the amount paid: ten fly for two hints.
    EXPECT_EQ(game->Page<UIPageCurrencyEffect>()->hintsSpawned.size(), 10u) << "the hints fly";
    EXPECT_NE(store->GetString("DailyQuestProgress").find("\"isClaimed\":true"), std::string::npos)
        << "the claim was committed";
}

TEST_F(DailyQuestFlowTest, TheBonusClaimSurvivesAKillWithWhatItPaid) {
    Start(kEarly);
    for (const auto& quest : Quests()->chosenQuests) {
        // A claim is tried after each increase, so every step is claimed as it is reached until
        // the whole quest is complete. The result is ignored because a step still under way has
        // nothing to claim.
        for (int i = 0; i < 50 && !quest->GetProgression()->IsCompleted(); ++i) {
            quest->GetProgression()->IncreaseProgression();
            quest->TryClaimReward();
        }
        ASSERT_TRUE(quest->GetProgression()->IsCompleted()) << quest->name;
    }
    auto* bonus = Quests()->completedAllQuest.get();
    // Called directly because the quest page is never opened here; the claim button is checked
    // after it.
    bonus->Show();
    ASSERT_TRUE(bonus->claimButton->gameObject()->activeSelf());
    // Read after the quests' own rewards, so the difference below is the bonus alone.
    int hints = manager->currencyRepository->GetAmount(CurrencyType::Hint);
    bonus->ClaimHandler();
    EXPECT_EQ(manager->currencyRepository->GetAmount(CurrencyType::Hint), hints + 3);
    EXPECT_EQ(game->Page<UIPageCurrencyEffect>()->boosterSpawned.size(), 10u);
    hints += 3;
    const int boosters = manager->currencyRepository->GetAmount(CurrencyType::BoosterTimer);
    // Nothing has called SaveData or Save since the bonus was claimed, so the payment and the
    // claim mark survive only if the claim flushed them itself.
    Kill();

    Start(kEarly + engine::TimeSpan::FromSeconds(60));
    EXPECT_TRUE(store->HasKey("IsClaimedAllQuests"));
    EXPECT_TRUE(Quests()->completedAllQuest->IsClaimed());
    EXPECT_EQ(manager->currencyRepository->GetAmount(CurrencyType::Hint), hints);
    EXPECT_EQ(manager->currencyRepository->GetAmount(CurrencyType::BoosterTimer), boosters);
}
