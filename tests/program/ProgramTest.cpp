// The real program, headless, on damaged copies of its data and of its saved progress: how it
// ends, what it says, and that nothing saved is lost. Then killed at random moments of a run: the
// store it leaves opens with one committed state and the game starts on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PreferenceStore.h"
#include "game/core/LevelRepository.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// Both fields belong to one run: `out` is the whole log, in which Start puts standard output and
// standard error together.
struct Outcome {
    int code = -1;  // the exit code, or 128 + the signal that ended it
    std::string out;
};

// Starts the program with its output going to `log`; the environment names no display, store,
// asset folder or log level of the user's.
pid_t Start(const std::vector<std::string>& args, const fs::path& log) {
    // The parent returns at once with the child's pid, so the caller must wait for it. Everything
    // below runs in the child and ends in execv or _exit, so control does not come back into the
    // tests there.
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "KNOTWISE_PREFS",
                             "KNOTWISE_ASSETS", "KNOTWISE_LOG_LEVEL"})
        unsetenv(name);
    // The final 0 means do not overwrite: an LSAN_OPTIONS already set in the environment wins.
    setenv("LSAN_OPTIONS", "suppressions=" KNOTWISE_LSAN_SUPPRESSIONS, 0);
    FILE* f = std::fopen(log.c_str(), "w");
    // _exit, not exit: the child holds a copy of the test process, and exit would flush its
    // inherited stdio buffers and run its exit handlers a second time.
    if (!f) _exit(126);
    // Both descriptors share one open file and so one write position; opened separately, the two
    // streams would write over each other.
    dup2(fileno(f), 1);
    dup2(fileno(f), 2);
    // execv wants mutable pointers ended by a null one. They point into the child's own copy of
    // `args`, which lives until the program replaces it.
    std::vector<char*> argv{const_cast<char*>(KNOTWISE_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(KNOTWISE_EXE, argv.data());
    // Reached when execv fails, since it does not return on success; the parent then sees exit
    // code 127.
    _exit(127);
}

// Blocks until the child has ended and reaps it. A death by signal maps above 128, so SIGKILL (9)
// gives 137 and SIGSEGV (11) gives 139, and a crash cannot pass for the 0 or 1 the tests expect.
int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Outcome RunProgram(const std::vector<std::string>& args, const fs::path& log) {
    Outcome o;
    // Waiting comes first, so the log is complete when it is read.
    o.code = Wait(Start(args, log));
    o.out = Read(log);
    return o;
}

// The level table saved in the store at `file`, as the game would read it: its star total, or
// -1 when there is none or it does not read.
int SavedStars(const fs::path& file) {
    engine::LogCapture quiet;
    auto store = PreferenceStore::Open(file);
    // -1 rather than 0, so that a missing table differs from one that reads well but has no stars
    // yet.
    if (!store->HasKey("LevelRepo")) return -1;
    try {
        return engine::FromJson<LevelRepository>(store->GetString("LevelRepo")).GetTotalStars();
    } catch (const std::exception&) {
        return -1;
    }
}

// The suffixes are SQLite's companion files. Committed changes may still sit in the -wal file, so
// copying the main file alone could lose progress. The target must be new: copy_file throws when
// the destination exists.
void CopyStore(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path f = from.string() + suffix;
        if (fs::exists(f)) fs::copy_file(f, to.string() + suffix);
    }
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// the caller starts the program.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Keeps the first `bytes` bytes; a shorter file is written back unchanged.
void Truncate(const fs::path& file, size_t bytes) {
    std::string text = Read(file);
    Write(file, text.substr(0, std::min(bytes, text.size())));
}

// The played store is made once for the suite and shared. Tests must run the program on copies of
// it, as they do through CopyStore, or one test's damage would reach the next.
class ProgramTest : public ::testing::Test {
protected:
    // A store where every level has been won once (three stars each), made by the program itself.
    // A failure here is kept for every test to report: a fatal failure of the suite's set-up would
    // only mark the tests skipped.
    static void SetUpTestSuite() {
        played_ = new engine::testing_support::TempFolder();
        // Reset, like the fault text below, because the set-up runs again under --gtest_repeat and
        // the sum would otherwise keep growing.
        allStars_ = 0;
        // The path is relative, so the tests must be started from the folder that holds `assets`.
        // Three stars a file: 20 level files would make 60.
        for (const auto& entry : fs::directory_iterator("assets/levels"))
            if (entry.path().string().ends_with(".level.json")) allStars_ += 3;
        Outcome o =
            RunProgram({"--headless", "--prefs", Played().string()}, *played_ / "first.log");
        setUpFault_.clear();
        // A clean exit alone does not show that anything was saved, so the stars are read back
        // from the store too.
        if (o.code != 0 || SavedStars(Played()) != allStars_)
            setUpFault_ = "the played store was not made (exit " + std::to_string(o.code) + ", " +
                          std::to_string(SavedStars(Played())) + " of " +
                          std::to_string(allStars_) + " stars):\n" + o.out;
    }
    // A fatal failure here keeps the test's body from running, so no test works on a store that
    // was not made.
    void SetUp() override { ASSERT_EQ(setUpFault_, ""); }
    static void TearDownTestSuite() {
        delete played_;
        played_ = nullptr;
    }
    static fs::path Played() { return *played_ / "played.db"; }

    // A copy of the game's data under the name, damaged by `damage`.
    fs::path DamagedAssets(const std::string& name,
                           const std::function<void(const fs::path&)>& damage) {
        fs::path root = folder / name;
        // A name can be used once in a test: without an overwrite option fs::copy throws on files
        // already there. The damage is done to the copy, leaving the real data as it was.
        fs::copy("assets", root, fs::copy_options::recursive);
        damage(root);
        return root;
    }

    // Google Test builds a new fixture for each test, so file names need to be unique only within
    // one test.
    engine::testing_support::TempFolder folder;
    static engine::testing_support::TempFolder* played_;
    static int allStars_;
    static std::string setUpFault_;
};

engine::testing_support::TempFolder* ProgramTest::played_ = nullptr;
int ProgramTest::allStars_ = 0;
std::string ProgramTest::setUpFault_;

}  // namespace

TEST_F(ProgramTest, DamagedDataEndsInAClearErrorAndLosesNothingSaved) {
    struct Case {
        // Also names the case's asset folder, store and log, so it must be unique and fit for a
        // file name.
        const char* name;
        std::function<void(const fs::path&)> damage;
        int code;
        // Each text must occur somewhere in the output; their order is not checked.
        std::vector<std::string> says;
    };
    // Turns the star total back into the number of levels: 60 stars give 20, and the text "20 of
    // 20 level(s) won". Cases expected to exit with 0 look for it, to show that the missing sound
    // cost no level.
    const int levels = allStars_ / 3;
    const std::string allWon =
        std::to_string(levels) + " of " + std::to_string(levels) + " level(s) won";
    const std::vector<Case> cases = {
        {"comma-in-a-level-id",
         [](const fs::path& a) {
             // Level lines are comma-separated, as in "Level_001,60,false,false", so a comma
             // inside an id would be taken for the end of the field.
             fs::rename(a / "levels/Level_002.level.json", a / "levels/Level_002,abc.level.json");
         },
         1,
         {"knotwise: cannot start: ", "Level_002,abc.level.json: the level id"}},
        {"no-level-files",
         [](const fs::path& a) { fs::remove_all(a / "levels"); },
         1,
         {"levels: no level files"}},
        {"level-file-cut-short",
         [](const fs::path& a) { Truncate(a / "levels/Level_003.level.json", 200); },
         1,
         {"knotwise: cannot start: ", "Level_003.level.json"}},
        {"main-scene-cut-short",
         [](const fs::path& a) { Truncate(a / "scenes/MainScene.json", 300); },
         1,
         {"knotwise: the game cannot be loaded: ", "scenes/MainScene.json: "}},
        {"quest-container-cut-short",
         [](const fs::path& a) { Truncate(a / "dailyquest/DailyQuestContainer.json", 40); },
         1,
         {"knotwise: the game cannot be loaded: ", "dailyquest/DailyQuestContainer.json: "}},
        {"boot-scene-cut-short",
         [](const fs::path& a) { Truncate(a / "scenes/LoadingScene.json", 100); },
         1,
         {"knotwise: cannot start: ", "scenes/LoadingScene.json: "}},
        {"sound-missing",
         [](const fs::path& a) { fs::remove(a / "sounds/Bonus.wav"); },
         0,
         {"sounds/Bonus.wav: cannot open the file; going on without it", allWon}},
        {"sound-without-data",
         [](const fs::path& a) { Write(a / "sounds/Bonus.wav", "RIFF0000WAVE"); },
         0,
         {"sounds/Bonus.wav: ", "; going on without it", allWon}},
        {"localization-key-cut-short",
         [](const fs::path& a) { Truncate(a / "localization/keys/Day.json", 50); },
         1,
         {"knotwise: cannot start: ", "localization/keys/Day.json: "}},
        {"localization-settings-cut-short",
         [](const fs::path& a) { Truncate(a / "resources/LocalizationSettings.json", 50); },
         1,
         {"knotwise: cannot start: ", "resources/LocalizationSettings.json: "}},
        {"layer-number-too-large",
         [](const fs::path& a) {
             // Correct JSON grammar, but 1e999 is beyond the largest double, about 1.8e308.
             Write(a / "settings/layers.json",
                   R"({"physics": {"Tap": 1e999}, "sorting": ["Default"]})");
         },
         1,
         {"knotwise: cannot start: ", "settings/layers.json"}},
        {"platform-settings-without-policy",
         [](const fs::path& a) {
             Write(a / "settings/platform.json", R"({"platform": "Android"})");
         },
         1,
         {"knotwise: cannot start: ", "settings/platform.json: missing member \"policy\""}},
        {"platform-settings-seed-of-text",
         [](const fs::path& a) {
             std::string text = Read(a / "settings/platform.json");
             // Replaces the first 7 in the file, which must therefore be the seed's. With no 7 at
             // all, find gives npos and replace throws.
             Write(a / "settings/platform.json", text.replace(text.find("7"), 1, "\"seven\""));
         },
         1,
         {"settings/platform.json: policy.seed: "}},
        {"catalog-cut-short",
         [](const fs::path& a) { Write(a / "catalog.json", R"({"Door": "prefabs/Do)"); },
         1,
         {"knotwise: cannot start: ", "catalog.json: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path assets = DamagedAssets(c.name, c.damage);
        fs::path store = folder / (std::string(c.name) + ".db");
        CopyStore(Played(), store);
        Outcome o =
            RunProgram({"--headless", "--assets", assets.string(), "--prefs", store.string()},
                       folder / (std::string(c.name) + ".log"));
        EXPECT_EQ(o.code, c.code) << o.out;
        for (const std::string& text : c.says)
            EXPECT_NE(o.out.find(text), std::string::npos) << "lacks: " << text << "\n" << o.out;
        // Holds for refused starts and for full runs alike: the copy already has three stars on
        // every level, so playing on cannot raise the total.
        EXPECT_EQ(SavedStars(store), allStars_) << "the progress saved before is kept";
    }
}

TEST_F(ProgramTest, DamagedSavedValuesAreKeptAsideAndTheGamePlays) {
    // Each: the damage done to a copy of the played store, then what the run leaves in it.
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> damage;
        std::function<void(PreferenceStore&)> check;
    };
    // In each case the odd value must move, with its kind and content, to the same key plus
    // ".corrupt". What stands under the old key afterwards differs: a fresh value for the language
    // and the quest day, nothing for the unlock time.
    const std::vector<Case> cases = {
        {"level-table-of-int", [](PreferenceStore& s) { s.SetInt("LevelRepo", 7); },
         [](PreferenceStore& s) { EXPECT_EQ(s.GetInt("LevelRepo.corrupt"), 7); }},
        {"language-of-float", [](PreferenceStore& s) { s.SetFloat("Language", 2.5f); },
         [](PreferenceStore& s) {
             // 2.5, like 1.5 below, is exact in binary, so comparing for equality is sound.
             EXPECT_EQ(s.GetFloat("Language.corrupt"), 2.5f);
             EXPECT_EQ(s.GetString("Language"), "English");
         }},
        {"levels-open-until-9999",
         [](PreferenceStore& s) {
             s.SetString("UnlockedAllLevelsImpermanentTime", "12/31/9999 00:00:00");
         },
         [](PreferenceStore& s) {
             EXPECT_FALSE(s.HasKey("UnlockedAllLevelsImpermanentTime")) << "run out";
             EXPECT_EQ(s.GetString("UnlockedAllLevelsImpermanentTime.corrupt"),
                       "12/31/9999 00:00:00");
         }},
        {"levels-open-since-an-int",
         [](PreferenceStore& s) { s.SetInt("UnlockedAllLevelsImpermanentTime", 5); },
         [](PreferenceStore& s) {
             EXPECT_FALSE(s.HasKey("UnlockedAllLevelsImpermanentTime")) << "run out";
             EXPECT_EQ(s.GetInt("UnlockedAllLevelsImpermanentTime.corrupt"), 5);
         }},
        {"quest-day-of-float",
         [](PreferenceStore& s) { s.SetFloat("DailyQuestProgressStartTime", 1.5f); },
         [](PreferenceStore& s) {
             EXPECT_EQ(s.GetFloat("DailyQuestProgressStartTime.corrupt"), 1.5f);
             EXPECT_EQ(s.KindOf("DailyQuestProgressStartTime"), PreferenceStore::Kind::String)
                 << "a new day started";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path store = folder / (std::string(c.name) + ".db");
        CopyStore(Played(), store);
        {
            // The inner scope drops the test's handle before the program opens the same file. The
            // save is asserted because, without the damage on disk, the run would prove nothing.
            auto s = PreferenceStore::Open(store);
            c.damage(*s);
            ASSERT_TRUE(s->Save());
        }
        Outcome o = RunProgram({"--headless", "--prefs", store.string()},
                               folder / (std::string(c.name) + ".log"));
        EXPECT_EQ(o.code, 0) << o.out;
        EXPECT_NE(o.out.find(".corrupt"), std::string::npos) << o.out;
        auto s = PreferenceStore::Open(store);
        c.check(*s);
    }
}

TEST_F(ProgramTest, AStoreThatCannotBeUsedIsSaidToKeepNothing) {
    // A folder stands where the database file should be, so it cannot be opened as one.
    fs::create_directories(folder / "a-folder");
    Outcome o =
        RunProgram({"--headless", "--prefs", (folder / "a-folder").string()}, folder / "dir.log");
    EXPECT_EQ(o.code, 0) << o.out;
    EXPECT_NE(o.out.find("a-folder cannot be used: progress will not be saved"), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("(progress not saved)"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("progress in"), std::string::npos) << o.out;
}

TEST_F(ProgramTest, AKilledRunLeavesAStoreOfOneCommittedStateThatTheGameStartsOn) {
    // Random moments over the length of a whole run; the seed is printed to replay a failure.
    const unsigned seed = std::random_device()();
    std::printf("kill moments seeded with %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> micros(0, 400000);
    // One store serves all rounds: later kills hit a store that has already been through kills and
    // full runs, while the first round starts with none.
    fs::path store = folder / "killed.db";
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = Start({"--headless", "--prefs", store.string()}, folder / "killed.log");
        usleep(static_cast<useconds_t>(micros(random)));
        // If the run has already finished, its pid stays reserved until Wait reaps it, so the
        // signal cannot reach another process.
        kill(pid, SIGKILL);
        // The result is ignored, as it may be 137 or the exit code of a run that ended before the
        // signal. Waiting also ensures the process is gone before its store is opened.
        Wait(pid);
        {
            engine::LogCapture log;
            auto s = PreferenceStore::Open(store);
            EXPECT_FALSE(s->IsReadOnly());
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
                << (log.lines().empty() ? "" : log.lines()[0].text);
            for (const char* key : {"LevelRepo", "CurrencyRepo", "DailyQuestProgress"}) {
                // An early kill can come before the first save, so a missing key is fine; one that
                // is present must hold whole JSON.
                if (!s->HasKey(key)) continue;
                EXPECT_NO_THROW(engine::Json::parse(s->GetString(key))) << key;
            }
        }
        Outcome o = RunProgram({"--headless", "--level", "Level_001", "--prefs", store.string()},
                               folder / "after.log");
        EXPECT_EQ(o.code, 0) << o.out;
        // The game sets bad values aside and still exits with 0, so the exit code alone would not
        // reveal a half-written one.
        EXPECT_EQ(o.out.find(".corrupt"), std::string::npos) << o.out;
    }
}
