/*
 * Plays the whole game from boot to outcome and checks that its progress stays right when saved
 * data is damaged, loads fail or requests overlap. The tests mostly broadcast the messages a page
 * would send, step frames until a page or level appears, then compare the repositories, the store,
 * the captured log and the analytics events. The store outlives a GameRun, so a test can prepare
 * or damage saved values before a start. Start comes before Play, and a running game has to be
 * reset before another Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/IRewardCommit.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/core/StringExtension.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPagePause.h"
#include "game/pages/UIPageWin.h"
#include "game/services/ILocalizationService.h"
#include "tests/e2e/GameFixture.h"

namespace {

class GameFlowTest : public GameTest {
protected:
    // Boots and waits for the home page.
    void Start() {
        // The new run is built before the assignment drops an old one, whose destructor clears
        // DiContainer and ServiceLocator. That is why the tests that start more than once reset
        // the game first.
        game = std::make_unique<GameRun>(store);
        ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageHome>(); }));
        manager = game->manager();
    }
    // Waits for any level to be in play without checking its id, so it suits a moment when none
    // is. Tests that go from one level to another wait for the id themselves.
    void Play(const std::string& id) {
        Messenger::Broadcast(Message::PlayLevelById, id);
        ASSERT_TRUE(game->StepUntil(
            [&] { return game->Shown<UIPageGameplay>() && manager->currentLevelPlayer; }));
    }

    std::unique_ptr<GameRun> game;
    GameManager* manager = nullptr;
};

}  // namespace

TEST(StarRuleTest, ThirdsOfTheClockAreStrictAndAnEmptyClockGivesOne) {
    struct Case {
        float elapsed, total;
        int stars;
    };
    // The argument is the fraction of the clock used up. 19.8 of 60 is 0.33 and still earns three
    // stars, while exactly 20 of 60 is a full third and earns two; 40 of 60 is two thirds and
    // earns one. With a clock of 80, 19.8 is about 0.25, so the limits move with the total.
    for (Case c : {Case{19.8f, 60, 3}, Case{20, 60, 2}, Case{39.9f, 60, 2}, Case{40, 60, 1},
                   Case{59, 60, 1}, Case{0, 60, 3}, Case{19.8f, 80, 3}}) {
        EXPECT_EQ(GameManager::GetStarByPassedTimePercentage(c.elapsed / c.total), c.stars)
            << c.elapsed << " of " << c.total;
    }
    // An empty clock divides zero by zero, which is NaN. Every ordering comparison with NaN is
    // false, so the rule must end at one star and not at three.
    EXPECT_EQ(GameManager::GetStarByPassedTimePercentage(std::nanf("")), 1);
}

TEST_F(GameFlowTest, UnreadableSavedStateNeverStopsTheStart) {
    // All the damage is in place before the boot, so one start has to get past every value in
    // turn.
    store->SetString("LevelRepo", "{not json");
    store->SetString("CurrencyRepo", "[1,2");
    store->SetString("DailyQuestProgress", "{\"oops\":1}");
    store->SetString("DailyQuestProgressStartTime", "someday");
    store->SetString("UnlockedAllLevelsImpermanentTime", "never");
    store->SetString("LogLevelStart", "][");
    store->SetString("Language", "Klingon");
    engine::LogCapture log;
    Start();
    ASSERT_NE(manager, nullptr);
    // DailyQuestProgress is not in this list. Its day start is unreadable too, and the next test
    // shows that such a start drops the saved progress.
    for (const char* key : {"LevelRepo", "CurrencyRepo", "LogLevelStart", "Language",
                            "DailyQuestProgressStartTime", "UnlockedAllLevelsImpermanentTime"})
        EXPECT_TRUE(store->HasKey(std::string(key) + ".corrupt")) << key;
    EXPECT_TRUE(manager->levelRepository->IsUnlockedLevel("Level_001")) << "a fresh table";
    EXPECT_EQ(manager->currencyRepository->GetAmount(CurrencyType::Hint), 0);
    EXPECT_FALSE(store->HasKey("UnlockedAllLevelsImpermanentTime"))
        << "an unreadable date counts as expired";
}

TEST_F(GameFlowTest, AQuestDayStartThatIsNoPastDateStartsANewDay) {
    const std::string key = "DailyQuestProgressStartTime";
    // Two values of the wrong type and one that is a readable date but lies in the future. They
    // run inside the loop, after the store has been emptied and filled again.
    const std::vector<std::function<void()>> damage = {
        [&] { store->SetInt(key, 20240305); },
        [&] { store->SetFloat(key, 1.5f); },
        [&] { store->SetString(key, "12/31/9999 23:59:59"); },
    };
    for (size_t i = 0; i < damage.size(); ++i) {
        store->DeleteAll();
        Start();
        // A full save by a healthy run gives the next start real progress to throw away; the
        // assertion below confirms it is there, or its absence later would mean nothing.
        manager->SaveData();
        game.reset();
        ASSERT_TRUE(store->HasKey("DailyQuestProgress")) << i;
        store->SetInt("IsClaimedAllQuests", 1);
        damage[i]();
        engine::LogCapture log;

        Start();
        EXPECT_FALSE(store->HasKey("IsClaimedAllQuests")) << i << ": a new day";
        EXPECT_FALSE(store->HasKey("DailyQuestProgress")) << i << ": yesterday's progress";
        EXPECT_TRUE(store->HasKey(key + ".corrupt")) << i;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, key), 1) << i;
        // The damaged value must have been replaced by a readable one, so it is parsed back and
        // compared by date only.
        auto start = StringExtension::TryToDateTimeInvariantCulture(store->GetString(key));
        ASSERT_TRUE(start) << i;
        EXPECT_EQ(start->Date(), engine::Clock::Now().Date()) << i;
        game.reset();
    }
}

TEST_F(GameFlowTest, OnlyTheFirstOutcomeOfALevelCounts) {
    Start();
    Play("Level_001");
    engine::LogCapture log;
    int claimed = 0;
    // The listener counts the star awards: of the three outcomes sent below, only the first may
    // reach it.
    Messenger::AddListener(Message::ClaimedStars, [&](int) { ++claimed; });
    Messenger::Broadcast(Message::LevelWin);
    Messenger::Broadcast(Message::LevelWin);
    Messenger::Broadcast(Message::LevelLose);
    ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageWin>(); }, 10));
    game->StepFor(1);
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(game->Shown<UIPageLose>());
    EXPECT_EQ(manager->currentLevelIndex, 1) << "advanced once";
    // The second win and the loss are each refused with a warning, which makes two.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "already ended"), 2);
}

TEST_F(GameFlowTest, ALevelThatCannotLoadGoesBackHome) {
    Start();
    LevelRuntime ghost;
    ghost.id = "Level_Missing";
    ghost.time = 30;
    // The level is in the table and in the order of play but has no asset behind it, so the
    // request is accepted and the load itself fails.
    manager->levelRepository->AddLevel(ghost.id, ghost);
    manager->levelRepository->levelIds.push_back(ghost.id);
    engine::LogCapture log;
    Messenger::Broadcast(Message::PlayLevelById, std::string("Level_Missing"));
    // The error is awaited first because the home page is already up when the request is sent;
    // waiting for the page alone could end before the load was tried.
    ASSERT_TRUE(game->StepUntil(
        [&] { return log.Count(engine::LogLevel::Error, "Level_Missing") > 0; }, 10));
    ASSERT_TRUE(game->StepUntil(
        [&] { return game->Shown<UIPageHome>() && !game->Shown<UIPageLevelLoading>(); }, 10));
    EXPECT_FALSE(manager->currentLevelPlayer);
    // With no level in play, the level requests only log.
    engine::LogCapture quiet;
    // Three requests without a level, one warning each.
    Messenger::Broadcast(Message::ShowHint);
    Messenger::Broadcast(Message::ShowAnswer);
    Messenger::Broadcast(Message::LevelLose);
    EXPECT_EQ(quiet.Count(engine::LogLevel::Warning, "no level is in play"), 3);
}

TEST_F(GameFlowTest, ALevelWhoseSetUpFailsIsTakenAwayAndThePlayerGoesHome) {
    Start();
    // The copy the next load of Level_002 makes has no hint.
    game->engine()
        .Get<engine::AssetDatabase>()
        .LoadPrefab("levels/Level_002.level.json")
        ->GetComponent<LevelPlayer>()
        ->hint = nullptr;
    engine::LogCapture log;
    Messenger::Broadcast(Message::PlayLevelById, std::string("Level_002"));
    ASSERT_TRUE(game->StepUntil(
        [&] { return game->Shown<UIPageHome>() && !game->Shown<UIPageLevelLoading>(); }, 10));
    // One error each: the failure is reported with the level's id and with its cause, and is not
    // repeated by a second attempt.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Level_002"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no hint"), 1);
    EXPECT_FALSE(manager->currentLevelPlayer);
    // The copy had already been made when its set-up failed, so it must be gone from the scene and
    // not merely unset in the manager.
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<LevelPlayer>().empty());
    EXPECT_FALSE(game->Shown<UIPageGameplay>());
    Play("Level_001");  // the road still works
}

TEST_F(GameFlowTest, TheNewestPlayRequestWins) {
    Start();
    Messenger::Broadcast(Message::PlayLevelById, std::string("Level_001"));
    // A few frames let the first request get under way, so the second one arrives in the middle of
    // it.
    game->StepFor(0.1f);
    // PlayLevel takes an index counted from zero, so 1 is Level_002.
    Messenger::Broadcast(Message::PlayLevel, 1);
    ASSERT_TRUE(game->StepUntil(
        [&] { return game->Shown<UIPageGameplay>() && manager->currentLevelPlayer; }));
    // More time for the overtaken load to show itself, should it still finish and put a second
    // level into the scene.
    game->StepFor(2);
    EXPECT_EQ(manager->currentLevelPlayer->id, "Level_002");
    EXPECT_EQ(manager->currentLevelIndex, 1);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<LevelPlayer>().size(), 1u)
        << "one level object";
}

TEST_F(GameFlowTest, ALevelThePlayerHasLeftEndsNoLevel) {
    for (const MessageName<void>& leave : {Message::Skip, Message::Replay}) {
        SCOPED_TRACE(leave.name);
        // The game is dropped before its store is replaced, and the new store keeps the first
        // case's unlocks out of the second.
        game.reset();
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        store = &engine::PreferenceStore::Current();
        Start();
        Play("Level_001");
        game->StepFor(0.2f);
        int claimed = 0;
        Messenger::AddListener(Message::ClaimedStars, [&](int) { ++claimed; });
        engine::LogCapture log;
        Messenger::Broadcast(leave);
        // The left level is still in the scene until the new load: its tap no longer counts, and
        // a win it would send is not taken.
        game->TapObject("Star");
        game->StepFor(0.1f);
        Messenger::Broadcast(Message::LevelWin);
        Messenger::Broadcast(Message::LevelLose);
        // The two warnings belong to the win and the loss broadcast here. A win sent by the tapped
        // star would have added a third.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has been left"), 2);

        // Skip moves on to the next level, while Replay loads the same one again.
        const std::string next = leave.name == Message::Skip.name ? "Level_002" : "Level_001";
        ASSERT_TRUE(game->StepUntil([&] {
            return game->Shown<UIPageGameplay>() && manager->currentLevelPlayer &&
                   manager->currentLevelPlayer->id == next;
        }));
        game->StepFor(1);
        EXPECT_EQ(claimed, 0);
        EXPECT_FALSE(game->Shown<UIPageWin>());
        EXPECT_FALSE(game->Shown<UIPageLose>());
        EXPECT_EQ(manager->levelRepository->GetLevelById("Level_001").star, 0);
        EXPECT_EQ(manager->levelRepository->GetLevelById("Level_002").star, 0);
        // Skipping unlocks Level_002, so the highest index becomes 1; a replay leaves it at 0.
        int reached = next == "Level_002" ? 1 : 0;
        EXPECT_EQ(manager->levelRepository->MaxLevelIndex(), reached);
        EXPECT_EQ(manager->currentLevelIndex, reached);
        for (const std::string& name : game->Events())
            EXPECT_EQ(name.find("WIN_"), std::string::npos) << name;
        // The new level's own outcome still counts.
        Messenger::Broadcast(Message::LevelLose);
        // Refusing the old level's outcomes must not outlast that level.
        EXPECT_TRUE(game->StepUntil([&] { return game->Shown<UIPageLose>(); }, 10));
    }
}

TEST_F(GameFlowTest, AnOutcomeBelongsToItsLevelWhenThePlayerMovesOnAtOnce) {
    for (const MessageName<void>& outcome : {Message::LevelWin, Message::LevelLose}) {
        SCOPED_TRACE(outcome.name);
        const bool won = outcome.name == Message::LevelWin.name;
        game.reset();
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        store = &engine::PreferenceStore::Current();
        Start();
        Play("Level_001");
        // With the pause page up, the pages of the outcome take some frames to go down.
        game->Page<UIPagePause>()->Show().Forget();
        ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPagePause>(); }, 5));
        int claimed = 0;
        Messenger::AddListener(Message::ClaimedStars, [&](int stars) { claimed = stars; });
        // No frame is stepped between the outcome and the skip, so the skip arrives while the
        // outcome's pages are still changing.
        Messenger::Broadcast(outcome);
        Messenger::Broadcast(Message::Skip);
        ASSERT_TRUE(game->StepUntil([&] {
            return game->Shown<UIPageGameplay>() && manager->currentLevelPlayer &&
                   manager->currentLevelPlayer->id == "Level_002";
        }));
        game->StepFor(1);
        // Hardly any of the clock has run, so a win earns three stars; a loss claims none.
        EXPECT_EQ(claimed, won ? 3 : 0);
        EXPECT_EQ(manager->levelRepository->GetLevelById("Level_001").star, won ? 3 : 0);
        EXPECT_EQ(manager->levelRepository->GetLevelById("Level_002").star, 0);
        // The win has already moved on to Level_002. If the skip were counted against that level,
        // Level_003 would be unlocked and the index would reach 2.
        EXPECT_FALSE(manager->levelRepository->IsUnlockedLevelPermanent("Level_003"));
        EXPECT_EQ(manager->levelRepository->MaxLevelIndex(), 1);
        EXPECT_EQ(manager->currentLevelIndex, 1);
        EXPECT_FALSE(game->Shown<UIPageWin>()) << "no page covers the new level";
        EXPECT_FALSE(game->Shown<UIPageLose>());
        // The outcome of the old level must not cancel the work of the level that replaced it.
        EXPECT_FALSE(manager->currentLevelPlayer->source.IsCancellationRequested())
            << "the new level plays on";
        auto events = game->Events();
        // The event carries the id of the level that ended, although another one was in play soon
        // after.
        EXPECT_NE(std::find(events.begin(), events.end(), won ? "WIN_LEVEL_001" : "LOSE_LEVEL_001"),
                  events.end());
    }
}

// The debug page reaches the debug operations through event lists: by name, with constants.
TEST_F(GameFlowTest, DebugOperationsWorkThroughTheirBindings) {
    Start();
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().FindFor(*manager);
    ASSERT_NE(type, nullptr);
    // An assertion inside the lambda returns from the lambda only: an unknown name fails the test,
    // but the lines after the call still run.
    auto call = [&](const char* name, engine::MethodArg arg = {}) {
        const engine::MethodInfo* method = type->FindMethod(name);
        ASSERT_NE(method, nullptr) << name;
        method->invoke(manager, arg);
    };

    manager->currencyRepository->AddAmount(CurrencyType::Hint, 7);
    const engine::MethodInfo* use = type->FindMethod("UseCurrency");
    ASSERT_NE(use, nullptr);
    ASSERT_EQ(use->arity, 2u);
    const std::vector<engine::MethodArg> hint5{std::string("Hint"), 5};
    // fits checks the number and types of the arguments before the call, and the currency is given
    // by its name. Taking 5 from 7 leaves 2.
    ASSERT_TRUE(use->fits(hint5));
    use->invokeList(manager, hint5);
    EXPECT_EQ(manager->currencyRepository->GetAmount(CurrencyType::Hint), 2);
    // In turn: a name that is no currency, a text where a number belongs, a number where a name
    // belongs, and no arguments at all.
    for (const std::vector<engine::MethodArg>& bad : std::vector<std::vector<engine::MethodArg>>{
             {std::string("Gold"), 5}, {std::string("Hint"), std::string("5")}, {5, 5}, {}})
        EXPECT_FALSE(use->fits(bad));
    engine::LogCapture log;
    // Coin is a known currency, so the call goes through and fails inside the operation. The error
    // is logged under the method's name and the hints stay at 2.
    use->invokeList(manager, {std::string("Coin"), 1});  // a currency the player has none of
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "UseCurrency"), 1);
    EXPECT_EQ(manager->currencyRepository->GetAmount(CurrencyType::Hint), 2);

    // From the home page, with no level in play: the win flow runs for the index after the
    // highest reached.
    int claimed = 0;
    Messenger::AddListener(Message::ClaimedStars, [&](int) { ++claimed; });
    // The highest index reached is 0, so the win is for index 1, Level_002. It gets three stars,
    // Level_003 is unlocked and the highest index becomes 2.
    call("CompleteNextLevel");
    ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageWin>(); }, 10));
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(manager->levelRepository->GetLevelById("Level_002").star, 3);
    EXPECT_TRUE(manager->levelRepository->IsUnlockedLevelPermanent("Level_003"));
    EXPECT_EQ(manager->levelRepository->MaxLevelIndex(), 2);
    EXPECT_EQ(manager->currentLevelIndex, 2);
    auto events = game->Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "WIN_LEVEL_002"), events.end());
}

TEST_F(GameFlowTest, PaidProgressIsSavedAtOnce) {
    Start();
    // The count is read just before each request, so a rise can only come from a flush made by
    // that request and not by a later save.
    int commits = store->CommitCount();
    Messenger::Broadcast(Message::UnlockLevelByAds, std::string("Level_003"));
    EXPECT_GT(store->CommitCount(), commits);
    EXPECT_NE(store->GetString("LevelRepo").find("Level_003"), std::string::npos);
    // Three adverts paid for every level: the new temporary unlocks are kept at once.
    manager->levelRepository->UnlockAllLevelsTemporary();
    // Read after the unlock, so that only the broadcast's own flush is counted.
    commits = store->CommitCount();
    Messenger::Broadcast(Message::UnlockedAllLevelsByAds);
    EXPECT_GT(store->CommitCount(), commits);
    LevelRepository& levels = *manager->levelRepository;
    // The last level in the order is far from what the player has reached, so its id in the saved
    // text shows that the temporary unlocks were written as well.
    const std::string last = levels.GetLevelByIndex(levels.NumberOfLevels() - 1).id;
    EXPECT_NE(store->GetString("LevelRepo").find(last), std::string::npos);

    Play("Level_001");
    commits = store->CommitCount();
    Messenger::Broadcast(Message::Skip);
    EXPECT_GT(store->CommitCount(), commits);
    EXPECT_TRUE(manager->levelRepository->IsUnlockedLevelPermanent("Level_002"));
    // Waits for the id because Level_001 may still be in play just after the skip.
    ASSERT_TRUE(game->StepUntil([&] {
        return manager->currentLevelPlayer && manager->currentLevelPlayer->id == "Level_002";
    }));
    EXPECT_EQ(manager->levelRepository->GetLevelById("Level_001").star, 0)
        << "a skipped level gets no stars";
}

TEST_F(GameFlowTest, ARewardCommitFlushesThePagesKeysWithTheWholeSaveOnce) {
    Start();
    // A page has paid and written its claim without flushing.
    manager->currencyRepository->AddAmount(CurrencyType::Hint, 4);
    // The key is now in the store but not flushed. The commit has to carry it along with the
    // currency, which so far lives only in the repository.
    manager->saver->Save(std::string("IsClaimedAllQuests"), 0);
    int commits = store->CommitCount();
    IRewardCommit::Commit();
    // Exactly one flush: with two, a kill in between could keep the payment without the claim, or
    // the claim without the payment.
    EXPECT_EQ(store->CommitCount(), commits + 1);
    EXPECT_FALSE(store->HasUnsavedChanges());
    // Read back from the saved text and not from the live repository, which would show 4 even if
    // nothing had been saved.
    EXPECT_EQ(engine::FromJson<CurrencyRepository>(store->GetString("CurrencyRepo"))
                  .GetAmount(CurrencyType::Hint),
              4);
    EXPECT_TRUE(store->HasKey("IsClaimedAllQuests"));
}

TEST_F(GameFlowTest, PauseAndResumeSaveTheProgress) {
    Start();
    int commits = store->CommitCount();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    // One flush for the pause and one for the resume.
    EXPECT_EQ(store->CommitCount(), commits + 2);
    EXPECT_FALSE(store->GetString("Language").empty());
}

TEST_F(GameFlowTest, ASavedLanguageInAnotherCaseIsKept) {
    store->SetString("Language", "vietnamese");
    Start();
    // The name is matched without regard to case, so the value counts as readable and no .corrupt
    // copy is made.
    EXPECT_EQ(ServiceLocator::Get<ILocalizationService>()->GetCurrentLanguage(),
              engine::SystemLanguage::Vietnamese);
    EXPECT_FALSE(store->HasKey("Language.corrupt"));
}

TEST_F(GameFlowTest, TheDeviceLanguageIsTakenOnlyWhenTheGameHasItsTexts) {
    using engine::SystemLanguage;
    struct Case {
        SystemLanguage device;
        const char* saved;
        SystemLanguage expected;
        // The text expected for the key Day, which shows that the translations follow the language
        // and not only the reported setting.
        const char* day;
    };
    const Case cases[] = {
        {SystemLanguage::German, "", SystemLanguage::English, "Day {0}"},
        {SystemLanguage::Japanese, "", SystemLanguage::Japanese, "{0}\xE6\x97\xA5\xE7\x9B\xAE"},
        // Saved by a start that took the German device as it was.
        {SystemLanguage::German, "German", SystemLanguage::English, "Day {0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.device) + std::string(" saved ") + c.saved);
        game.reset();
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        store = &engine::PreferenceStore::Current();
        if (*c.saved) store->SetString("Language", c.saved);
        // Start is not used here because it always boots with the default device language,
        // English.
        game = std::make_unique<GameRun>(store, c.device);
        ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageHome>(); }));
        auto localization = ServiceLocator::Get<ILocalizationService>();
        EXPECT_EQ(localization->GetCurrentLanguage(), c.expected);
        EXPECT_EQ(localization->Localize("Day"), c.day);
    }
}
