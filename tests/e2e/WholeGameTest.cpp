// The whole game from a fresh store, as a player plays it: every level of the play order won with
// the headless runner's solvers through the real pages, then a loss by the clock of each gesture
// kind, a revival, a skip, a hint and an answer, a pause and a replay, every page of the home
// page's buttons, the login gift, a quest and both chests, and a restart on the same store. The
// whole run is played twice: the same store and seed must give the same journal of adverts,
// analytics and saves.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/DateTime.h"
#include "engine/core/ProcessTables.h"
#include "engine/core/Time.h"
#include "engine/data/Format.h"
#include "engine/data/Json.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/SimulationCore.h"
#include "game/ads/ManagerAds.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/dailyquest/QuestProgression.h"
#include "game/interaction/GestureNode.h"
#include "game/pages/UIDailyQuestCell.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIPageAnswer.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageDailyQuest.h"
#include "game/pages/UIPageGameplay.h"
#include "game/pages/UIPageGift.h"
#include "game/pages/UIPageHint.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageLevelLoading.h"
#include "game/pages/UIPageLose.h"
#include "game/pages/UIPagePause.h"
#include "game/pages/UIPageRate.h"
#include "game/pages/UIPageSelectHintOrAnswer.h"
#include "game/pages/UIPageSetting.h"
#include "game/pages/UIPageSkip.h"
#include "game/pages/UIPageStarChest.h"
#include "game/pages/UIPageTimeUp.h"
#include "game/pages/UIPageUnlockLevel.h"
#include "game/pages/UIPageWin.h"
#include "tests/e2e/GameFixture.h"

namespace fs = std::filesystem;

namespace {

// What a run did that another run of the same store and seed must do alike: each commit of the
// store as the keys it changed with their new text (read back from the file), and each call the
// simulated services got (adverts, analytics) in order.
class Journal {
public:
    explicit Journal(const fs::path& file) : file_(file) {}
    ~Journal() {
        if (db_) sqlite3_close(db_);
    }

    // Records what the store committed since the last look.
    void LookAtSaves(const engine::PreferenceStore& store) {
        if (store.CommitCount() == commits_) return;
        commits_ = store.CommitCount();
        if (!db_ && sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != 0) {
            ADD_FAILURE() << "cannot read " << file_;
            return;
        }
        std::map<std::string, std::string> now;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM preferences", -1, &stmt,
                               nullptr) != SQLITE_OK) {
            ADD_FAILURE() << file_ << ": " << sqlite3_errmsg(db_);
            return;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* t = sqlite3_column_text(stmt, column);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            now[text(0)] = text(1) + ":" + text(2);
        }
        sqlite3_finalize(stmt);
        // One line a key the commit changed, so that a difference names its key.
        const std::string commit = "save " + std::to_string(++saves_) + " ";
        for (const auto& [key, value] : now)
            if (saved_[key] != value) lines.push_back(commit + key + "=" + value);
        for (const auto& [key, value] : saved_)
            if (!now.contains(key)) lines.push_back(commit + "-" + key);
        saved_ = std::move(now);
    }
    // The committed text of a key; empty when it has none.
    std::string Saved(const std::string& key) const {
        auto it = saved_.find(key);
        return it == saved_.end() ? std::string() : it->second.substr(it->second.find(':') + 1);
    }
    // Takes the simulated services' calls since the last look; a new game starts a new journal.
    void LookAtCalls(bool newGame = false) {
        if (newGame) calls_ = 0;
        const auto& all = engine::SimulationCore::Current().journal();
        for (; calls_ < all.size(); ++calls_) {
            std::string line = "call " + all[calls_].service + " " + all[calls_].call;
            for (const std::string& argument : all[calls_].arguments) line += " " + argument;
            lines.push_back(std::move(line));
        }
    }
    // Both, as every frame does.
    void Look(const engine::PreferenceStore& store) {
        LookAtCalls();
        LookAtSaves(store);
    }
    size_t Count(const std::string& start) const {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with(start); });
    }
    void Mark(const std::string& what) { lines.push_back("-- " + what); }

    std::vector<std::string> lines;

private:
    fs::path file_;
    sqlite3* db_ = nullptr;
    int commits_ = -1;
    int saves_ = 0;
    size_t calls_ = 0;
    std::map<std::string, std::string> saved_;
};

// The name a file gives the class of a gesture node.
std::string KindOf(Flow::Interaction::GestureNode& node) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().FindFor(node);
    return type ? type->name() : "?";
}

std::string Order(int index) {
    return engine::Format("{0:D3}", index + 1);
}

class WholeGameTest : public ::testing::Test {
protected:
    static constexpr float kLevelSeconds = 120;

    void TearDown() override {
        game.reset();
        journal.reset();
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
        engine::Clock::UseSystem();
    }

    // A fresh store in a file of this run's own, on a fixed clock.
    void FreshStore(int run) {
        // As a new process would find them: the tables of the last run put back, its file gone.
        game.reset();
        journal.reset();
        engine::ResetProcessTables();
        if (!file.empty())
            for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
        file = fs::path(testing::TempDir()) /
               ("whole-game-" + std::to_string(::getpid()) + "-" + std::to_string(run) + ".db");
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::Open(file));
        store = &engine::PreferenceStore::Current();
        engine::Clock::SetFixed(engine::DateTime(2026, 4, 1, 9, 0, 0));
        journal = std::make_unique<Journal>(file);
    }
    // Starts the game on the store; every frame the journal looks at the calls and the saves.
    void Boot() {
        game = std::make_unique<GameRun>(store);
        solver = StepSolver();
        journal->LookAtCalls(true);
        game->engine().AddStageHook(
            engine::FrameStage::Destroy, [this] { journal->Look(*store); }, 1000);
        ASSERT_TRUE(game->StepUntil([&] { return game->Shown<UIPageHome>(); }))
            << "the home page comes up";
        manager = game->manager();
        levels = manager->levelRepository.get();
        // Heard for as long as the game runs, so what it writes lives as long.
        Messenger::AddListener(Message::ClaimedStars, [this](int stars) { claimedStars = stars; });
    }
    // The game is left as a player quits it.
    void Quit() {
        manager->SaveData();
        journal->Look(*store);
        game.reset();
        journal->LookAtSaves(*store);
    }

    // Taps the active object of that name inside the page's tree, as the mouse would, then
    // lets the popup it opens or closes fade for `settle` seconds.
    template <class P>
    void Tap(const std::string& name, float settle = 0.8f) {
        TapIn(game->Page<P>(), name, settle);
    }
    void TapIn(engine::Component* page, const std::string& name, float settle = 0.8f) {
        ASSERT_NE(page, nullptr);
        // A gesture the solver started may outlast the level's win: the finger is lifted first,
        // or the tap would be a second finger, which no button takes.
        ASSERT_TRUE(Until([] { return engine::FingerDriver::Current().idle(); }))
            << "the solver's finger is lifted";
        engine::Transform* found = FindActive(page->transform(), name);
        ASSERT_NE(found, nullptr) << name << " in " << page->gameObject()->name;
        auto* rect = dynamic_cast<engine::RectTransform*>(found);
        ASSERT_NE(rect, nullptr) << name;
        TapRect(*rect);
        game->StepFor(settle);
    }
    // From the home page: the level started as a home cell would, its gesture step waiting.
    void StartLevel(const std::string& id) {
        Messenger::Broadcast(Message::ClickSelectLevel);
        Messenger::Broadcast(Message::PlayLevelById, id);
        ASSERT_TRUE(InLevel(id)) << id << " starts";
    }
    static engine::Transform* FindActive(engine::Transform* at, const std::string& name) {
        for (int i = 0; i < at->childCount(); ++i) {
            engine::Transform* child = at->GetChild(i);
            if (!child->gameObject()->activeInHierarchy()) continue;
            if (child->gameObject()->name == name) return child;
            if (engine::Transform* deeper = FindActive(child, name)) return deeper;
        }
        return nullptr;
    }
    void TapRect(engine::RectTransform& rect) {
        auto corners = rect.GetWorldCorners();
        engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::FingerDriver::Current().Tap({middle.x, middle.y});
    }
    bool Until(const std::function<bool()>& condition, float seconds = 10) {
        return game->StepUntil(condition, seconds);
    }
    // The level in play with a gesture step waiting.
    bool InLevel(const std::string& id) {
        return Until(
            [&] {
                return game->Shown<UIPageGameplay>() && manager->currentLevelPlayer &&
                       manager->currentLevelPlayer->id == id && !WaitingKinds().empty();
            },
            20);
    }
    std::set<std::string> WaitingKinds() {
        std::set<std::string> kinds;
        for (auto* node : engine::GameObject::FindObjectsOfType<Flow::Interaction::GestureNode>())
            if (node->IsRunning()) kinds.insert(KindOf(*node));
        return kinds;
    }
    // The pages up now, for a failure's message.
    std::string ShownPages() {
        std::string up;
        for (auto* page : engine::GameObject::FindObjectsOfType<UIPage>())
            if (page->isShown && page->gameObject()->activeInHierarchy())
                up += page->gameObject()->name + " ";
        for (const auto& panel : engine::AdScreen::Current().panels())
            up += std::string("[") + engine::ToString(panel.kind) + " advert] ";
        return up + (ManagerAds::ins()->isShowingAds ? "(an advert)" : "");
    }
    std::string Joined(const std::set<std::string>& names) {
        std::string s;
        for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
        return s;
    }
    // Solves the level in play with the runner's solvers until a result page shows.
    bool SolveUntilWon() {
        return game->StepUntil(
                   [&] {
                       if (game->Shown<UIPageWin>() || game->Shown<UIPageLose>()) return true;
                       solver.Step();
                       return false;
                   },
                   kLevelSeconds) &&
               game->Shown<UIPageWin>();
    }
    std::vector<std::string> EventsSince(size_t from) {
        const auto& all = engine::Analytics::Current().journal();
        std::vector<std::string> names;
        for (size_t i = from; i < all.size(); ++i) names.push_back(all[i].name);
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    int Hints() { return manager->currencyRepository->GetAmount(CurrencyType::Hint); }
    // The advert an interface button asks for runs its course.
    void WatchAdvert() {
        ASSERT_TRUE(Until([] { return ManagerAds::ins()->isShowingAds; }, 3))
            << "no advert came up";
        ASSERT_TRUE(Until([] { return !ManagerAds::ins()->isShowingAds; }, 10));
        game->StepFor(1);
    }

    // Once the advert a win may bring has gone and the page has come in, as a player waits.
    void LeaveTheWinPage(const char* button) {
        ASSERT_TRUE(Until([] { return !ManagerAds::ins()->isShowingAds; }))
            << "the win's advert ends";
        game->StepFor(1.5f);
        // Some minutes into the game a good win asks for a rating: the player declines.
        if (game->Shown<UIPageRate>()) {
            journal->Mark("rate prompt declined");
            Tap<UIPageRate>("Close");
        }
        Tap<UIPageWin>(button, 0);
    }

    void PlayEveryLevel();
    void LoseByTheClockAndRevive();
    void SkipHintAnswerPauseReplay();
    void OpenTheHomePages();
    void ClaimQuestAndChests();
    void RestartFindsEverything();
    void PlayTheWholeGame(int run);

    fs::path file;
    engine::PreferenceStore* store = nullptr;
    std::unique_ptr<Journal> journal;
    std::unique_ptr<GameRun> game;
    StepSolver solver;
    GameManager* manager = nullptr;
    LevelRepository* levels = nullptr;
    int claimedStars = -1;
    // The gesture kind of each level's first waiting step, in play order.
    std::vector<std::string> firstKind;
};

void WholeGameTest::PlayEveryLevel() {
    journal->Mark("levels");
    const int count = levels->NumberOfLevels();
    ASSERT_GT(count, 1);
    // The first from its home cell, each next from the win page.
    TapRect(
        *dynamic_cast<engine::RectTransform*>(game->Page<UIPageHome>()->cells.at(0)->transform()));
    firstKind.clear();
    for (int index = 0; index < count; ++index) {
        const std::string id = levels->GetLevelByIndex(index).id;
        SCOPED_TRACE("level " + id + " (" + std::to_string(index + 1) + " of " +
                     std::to_string(count) + ")");
        const size_t events = engine::Analytics::Current().journal().size();
        ASSERT_TRUE(Until([&] { return game->Shown<UIPageLevelLoading>(); }, 5))
            << "the loading page shows; up: " << ShownPages();
        ASSERT_TRUE(InLevel(id)) << "the level starts and waits for a gesture";
        firstKind.push_back(*WaitingKinds().begin());
        claimedStars = -1;
        ASSERT_TRUE(SolveUntilWon()) << "not won; waiting: " << Joined(WaitingKinds());

        const int stars = levels->GetLevelById(id).star;
        EXPECT_GE(stars, 1);
        EXPECT_EQ(claimedStars, stars) << "the stars claimed are the stars kept";
        int lit = 0;
        for (auto& star : game->Page<UIPageWin>()->stars) lit += star->activeSelf();
        EXPECT_EQ(lit, stars) << "the win page shows the stars";
        if (index + 1 < count) {
            EXPECT_TRUE(levels->IsUnlockedLevelPermanent(levels->GetLevelByIndex(index + 1).id))
                << "the next level is unlocked";
        }
        journal->LookAtSaves(*store);
        auto saved = engine::FromJson<LevelRepository>(journal->Saved("LevelRepo"));
        EXPECT_EQ(saved.GetLevelById(id).star, stars) << "the committed table has the stars";
        EXPECT_EQ(saved.MaxLevelIndex(), index + 1);
        auto names = EventsSince(events);
        for (const char* kind : {"START_LEVEL_", "PLAY_LEVEL_", "WIN_LEVEL_"})
            EXPECT_TRUE(Has(names, kind + Order(index))) << kind << Order(index);
        EXPECT_FALSE(Has(names, "LOSE_LEVEL_" + Order(index)));

        if (index + 1 < count) {
            ASSERT_NO_FATAL_FAILURE(LeaveTheWinPage("Next"));
        }
    }
    ASSERT_NO_FATAL_FAILURE(LeaveTheWinPage("Back"));
    ASSERT_TRUE(Until([&] { return game->Shown<UIPageHome>() && !game->Shown<UIPageWin>(); }));
    game->StepFor(1);
    EXPECT_EQ(levels->GetNumberCompletedLevels(), count);
}

void WholeGameTest::LoseByTheClockAndRevive() {
    journal->Mark("losses");
    // The first level of each gesture kind; the last of them is revived and won.
    std::vector<int> chosen;
    std::set<std::string> seen;
    for (int index = 0; index < static_cast<int>(firstKind.size()); ++index)
        if (seen.insert(firstKind[index]).second) chosen.push_back(index);
    ASSERT_GE(chosen.size(), 2u) << "levels of more than one gesture kind";
    for (size_t n = 0; n < chosen.size(); ++n) {
        const int index = chosen[n];
        const std::string id = levels->GetLevelByIndex(index).id;
        const bool revive = n + 1 == chosen.size();
        SCOPED_TRACE("clock of " + id + " (" + firstKind[index] + ")");
        const size_t events = engine::Analytics::Current().journal().size();
        const int stars = levels->GetLevelById(id).star;
        ASSERT_NO_FATAL_FAILURE(StartLevel(id));
        // Nobody plays: the clock is let run to its last half second.
        auto* hud = game->Page<UIPageGameplay>();
        hud->elapsedTime = hud->playingTime - 0.5f;
        ASSERT_TRUE(Until([&] { return game->Shown<UIPageTimeUp>(); }, 5)) << "time is up";
        game->StepFor(0.5f);
        EXPECT_TRUE(Has(EventsSince(events), "HET_GIO_LEVEL_" + Order(index)));
        if (revive) {
            Tap<UIPageTimeUp>("Accept", 0);
            WatchAdvert();
            ASSERT_FALSE(game->Shown<UIPageTimeUp>()) << "the advert revives the level";
            EXPECT_TRUE(static_cast<bool>(hud->isPlaying));
            EXPECT_LT(static_cast<float>(hud->elapsedTime), static_cast<float>(hud->playingTime));
            ASSERT_TRUE(SolveUntilWon()) << "won after the revival";
            ASSERT_NO_FATAL_FAILURE(LeaveTheWinPage("Back"));
        } else {
            Tap<UIPageTimeUp>("Reject", 0);
            ASSERT_TRUE(Until([&] { return game->Shown<UIPageLose>(); })) << "lost";
            game->StepFor(1.5f);
            EXPECT_TRUE(Has(EventsSince(events), "LOSE_LEVEL_" + Order(index)));
            EXPECT_EQ(levels->GetLevelById(id).star, stars) << "a loss keeps the stars won";
            Tap<UIPageLose>("Home");
        }
        ASSERT_TRUE(Until([&] { return game->Shown<UIPageHome>(); })) << "back home";
        game->StepFor(1);
    }
}

void WholeGameTest::SkipHintAnswerPauseReplay() {
    journal->Mark("skip");
    const std::string skipped = levels->GetLevelByIndex(2).id;
    const std::string next = levels->GetLevelByIndex(3).id;
    const int stars = levels->GetLevelById(skipped).star;
    ASSERT_NO_FATAL_FAILURE(StartLevel(skipped));
    const size_t events = engine::Analytics::Current().journal().size();
    Tap<UIPageGameplay>("SkipButton");
    ASSERT_TRUE(game->Shown<UIPageSkip>()) << "the skip page";
    Tap<UIPageSkip>("WatchButton", 0);
    WatchAdvert();
    ASSERT_TRUE(InLevel(next)) << "the skip goes on to the next level";
    EXPECT_FALSE(game->Shown<UIPageSkip>());
    EXPECT_TRUE(Has(EventsSince(events), UIPageSkip::LOG_SHOW_REWARD_SKIP));
    EXPECT_EQ(levels->GetLevelById(skipped).star, stars) << "a skip changes no stars";

    journal->Mark("hint");
    const int hints = Hints();
    ASSERT_GT(hints, 0) << "the login gift paid hints";
    Tap<UIPageGameplay>("HintButton");
    ASSERT_TRUE(game->Shown<UIPageSelectHintOrAnswer>());
    Tap<UIPageSelectHintOrAnswer>("HintChoice");
    ASSERT_TRUE(game->Shown<UIPageHint>()) << "an owned hint is shown";
    EXPECT_EQ(Hints(), hints - 1);
    EXPECT_FALSE(game->Page<UIPageHint>()->content->text.empty());
    Tap<UIPageHint>("Close");
    EXPECT_FALSE(game->Shown<UIPageHint>());

    journal->Mark("answer");
    Tap<UIPageGameplay>("HintButton");
    Tap<UIPageSelectHintOrAnswer>("AnswerChoice", 0);
    WatchAdvert();
    ASSERT_TRUE(game->Shown<UIPageAnswer>()) << "the advert shows the answer";
    Tap<UIPageAnswer>("Close");
    EXPECT_FALSE(game->Shown<UIPageAnswer>());
    EXPECT_TRUE(static_cast<bool>(game->Page<UIPageGameplay>()->isPlaying));

    journal->Mark("pause");
    LevelPlayer* before = manager->currentLevelPlayer.get_or_null();
    Tap<UIPageGameplay>("BackButton");
    ASSERT_TRUE(game->Shown<UIPagePause>());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause stops the game";
    Tap<UIPagePause>("ReplayButton", 0);
    ASSERT_TRUE(Until([&] { return manager->currentLevelPlayer.get_or_null() != before; }))
        << "the replay loads the level again";
    ASSERT_TRUE(InLevel(next)) << "the replay starts the level afresh";
    EXPECT_FALSE(game->Shown<UIPagePause>());
    EXPECT_LT(static_cast<float>(game->Page<UIPageGameplay>()->elapsedTime), 5.0f);
    Tap<UIPageGameplay>("BackButton");
    Tap<UIPagePause>("HomeButton", 0);
    ASSERT_TRUE(Until([&] { return game->Shown<UIPageHome>(); }));
    game->StepFor(1);
}

void WholeGameTest::OpenTheHomePages() {
    journal->Mark("home pages");
    auto open = [&](const char* button, auto* page) {
        using Page = std::remove_pointer_t<decltype(page)>;
        SCOPED_TRACE(button);
        Tap<UIPageHome>(button);
        ASSERT_TRUE(game->Shown<Page>()) << button << " opens its page";
        Tap<Page>("Close");
        EXPECT_FALSE(game->Shown<Page>()) << button << "'s page closes";
        EXPECT_TRUE(game->Shown<UIPageHome>());
    };
    open("Setting", static_cast<UIPageSetting*>(nullptr));
    open("Gift", static_cast<UIPageGift*>(nullptr));
    open("LevelChest", static_cast<UIPageLevelChest*>(nullptr));
    open("StarChest", static_cast<UIPageStarChest*>(nullptr));
    open("UnlockAll", static_cast<UIPageUnlockLevel*>(nullptr));
    open("DailyQuest", static_cast<UIPageDailyQuest*>(nullptr));
}

void WholeGameTest::ClaimQuestAndChests() {
    journal->Mark("quest");
    Tap<UIPageHome>("DailyQuest");
    ASSERT_TRUE(game->Shown<UIPageDailyQuest>());
    UIDailyQuestCell* claimable = nullptr;
    for (auto& cell : game->Page<UIPageDailyQuest>()->cells)
        if (cell->claimButton->gameObject()->activeInHierarchy()) claimable = cell.get();
    ASSERT_NE(claimable, nullptr) << "a whole game completes a quest of the day";
    std::shared_ptr<Quest> quest = claimable->quest;
    const int step = quest->GetProgression()->GetCurrentStep();
    int before = Hints() + manager->currencyRepository->GetAmount(CurrencyType::BoosterTimer);
    TapRect(*dynamic_cast<engine::RectTransform*>(claimable->claimButton->transform()));
    game->StepFor(0.5f);
    // A quest of several steps goes on to its next; the last step's claim ends it.
    EXPECT_TRUE(quest->GetProgression()->IsClaimed() ||
                quest->GetProgression()->GetCurrentStep() == step + 1)
        << quest->name;
    EXPECT_GT(Hints() + manager->currencyRepository->GetAmount(CurrencyType::BoosterTimer), before);
    Tap<UIPageDailyQuest>("Close");

    auto claimChest = [&](const char* button, UIPageChest* page, const char* key) {
        journal->Mark(button);
        SCOPED_TRACE(button);
        ASSERT_TRUE(page->HasChest()) << "the whole game earned one";
        const int opened = page->numberOfOpenedChests;
        before = Hints() + manager->currencyRepository->GetAmount(CurrencyType::BoosterTimer);
        Tap<UIPageHome>(button, 0);
        ASSERT_TRUE(Until([&] { return page->claimButton->gameObject()->activeInHierarchy(); }, 5))
            << "the reward panel";
        game->StepFor(0.5f);
        TapRect(*dynamic_cast<engine::RectTransform*>(page->claimButton->transform()));
        game->StepFor(2);
        EXPECT_EQ(static_cast<int>(page->numberOfOpenedChests), opened + 1);
        EXPECT_GT(Hints() + manager->currencyRepository->GetAmount(CurrencyType::BoosterTimer),
                  before);
        journal->LookAtSaves(*store);
        EXPECT_EQ(journal->Saved(key), std::to_string(opened + 1)) << key << " committed";
        if (page->isShown) TapIn(page, "Close");
        ASSERT_TRUE(Until([&] { return !page->isShown && game->Shown<UIPageHome>(); }, 5));
    };
    claimChest("LevelChest", game->Page<UIPageLevelChest>(), "NumberOfOpenedLevelChests");
    claimChest("StarChest", game->Page<UIPageStarChest>(), "NumberOfOpenedStarChests");
}

void WholeGameTest::RestartFindsEverything() {
    journal->Mark("restart");
    struct Seen {
        std::vector<int> stars;
        int maxIndex, hints, boosters, levelChests, starChests;
        std::map<std::string, bool> claimed;
    };
    auto look = [&] {
        Seen s;
        for (int i = 0; i < levels->NumberOfLevels(); ++i)
            s.stars.push_back(levels->GetLevelByIndex(i).star);
        s.maxIndex = levels->MaxLevelIndex();
        s.hints = Hints();
        s.boosters = manager->currencyRepository->GetAmount(CurrencyType::BoosterTimer);
        s.levelChests = game->Page<UIPageLevelChest>()->numberOfOpenedChests;
        s.starChests = game->Page<UIPageStarChest>()->numberOfOpenedChests;
        for (const auto& q : manager->dailyQuestContainer->quests)
            s.claimed[q->name] = q->GetProgression()->IsClaimed();
        return s;
    };
    const Seen before = look();
    Quit();
    Boot();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    game->StepFor(1);
    const Seen after = look();
    EXPECT_EQ(after.stars, before.stars);
    EXPECT_EQ(after.maxIndex, before.maxIndex);
    EXPECT_EQ(manager->currentLevelIndex, levels->MaxLevelIndex()) << "the next level to play";
    EXPECT_EQ(after.hints, before.hints);
    EXPECT_EQ(after.boosters, before.boosters);
    EXPECT_EQ(after.levelChests, before.levelChests);
    EXPECT_EQ(after.starChests, before.starChests);
    EXPECT_EQ(after.claimed, before.claimed);
    EXPECT_EQ(store->GetInt("NumberOfReceivedDailyGiftDays"), 1) << "today's gift stays taken";
    EXPECT_FALSE(game->Shown<UIPageDailyGift>()) << "nor is it offered again today";
}

void WholeGameTest::PlayTheWholeGame(int run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    FreshStore(run);
    Boot();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    journal->Mark("login gift");
    ASSERT_TRUE(Until([&] { return game->Shown<UIPageDailyGift>(); }, 5))
        << "the first start offers the day's gift";
    game->StepFor(0.5f);
    const int hints = Hints();
    Tap<UIPageDailyGift>("ClaimButton");
    EXPECT_FALSE(game->Shown<UIPageDailyGift>());
    EXPECT_GT(Hints(), hints) << "the gift paid hints";
    journal->LookAtSaves(*store);
    EXPECT_EQ(journal->Saved("NumberOfReceivedDailyGiftDays"), "1");

    for (auto step :
         {&WholeGameTest::OpenTheHomePages, &WholeGameTest::PlayEveryLevel,
          &WholeGameTest::LoseByTheClockAndRevive, &WholeGameTest::SkipHintAnswerPauseReplay,
          &WholeGameTest::ClaimQuestAndChests, &WholeGameTest::RestartFindsEverything}) {
        (this->*step)();
        if (::testing::Test::HasFatalFailure()) return;
    }
    Quit();
}

// An entry of a journal for a failure's message: a long saved text cut short.
std::string Clipped(const std::vector<std::string>& lines, size_t at) {
    if (at >= lines.size()) return "(end)";
    return lines[at].size() > 300 ? lines[at].substr(0, 300) + "..." : lines[at];
}

}  // namespace

TEST_F(WholeGameTest, EveryLevelAndPageFromAFreshStoreTwiceWithTheSameJournal) {
    PlayTheWholeGame(0);
    ASSERT_FALSE(HasFatalFailure());
    // The journal holds what it is meant to compare.
    EXPECT_GT(journal->Count("save "), 100u);
    EXPECT_GE(journal->Count("call analytics LogEvent WIN_LEVEL_"), 40u);
    EXPECT_GT(journal->Count("call mediation Show"), 3u) << "the adverts";
    const std::vector<std::string> first = journal->lines;
    PlayTheWholeGame(1);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string>& second = journal->lines;
    size_t same = 0;
    while (same < first.size() && same < second.size() && first[same] == second[same]) ++same;
    EXPECT_EQ(same, std::max(first.size(), second.size()))
        << "the runs part at entry " << same << " of " << first.size() << " and " << second.size()
        << ":\n  first:  " << Clipped(first, same) << "\n  second: " << Clipped(second, same);
}
