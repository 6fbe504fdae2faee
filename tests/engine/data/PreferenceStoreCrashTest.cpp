// A writer process streams Save() calls and is killed with SIGKILL at a random moment, again and
// again on the same file; after each kill the store must open and hold exactly one of the states
// the writer committed. Only fork (no exec): the parent has no threads and no open database at
// the fork, and the child leaves with _exit, so the sanitizers' exit work never runs there.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

constexpr int kKills = 200;
constexpr int kSlots = 8;

std::string TextOf(int state) {
    return std::string(static_cast<std::size_t>(state * 397 % 6000),
                       static_cast<char>('a' + state % 26));
}

// Moves the store to state `state`, touching every kind of change: sets, kind changes, deletes
// and now and then a DeleteAll.
void Write(PreferenceStore& store, int state) {
    if (state % 17 == 0) store.DeleteAll();
    store.SetInt("counter", state);
    store.SetFloat("half", static_cast<float>(state) * 0.5f);
    store.SetString("text", TextOf(state));
    if (state % 2)
        store.SetString("mixed", "odd");
    else
        store.SetInt("mixed", state);
    for (int j = 0; j < kSlots; ++j) {
        std::string key = "slot" + std::to_string(j);
        if ((state >> j) & 1)
            store.SetInt(key, state);
        else
            store.DeleteKey(key);
    }
}

int RowCount(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int count = -1;
    if (sqlite3_open(file.string().c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

// Empty, or exactly the state its counter names.
testing::AssertionResult HoldsOneState(const PreferenceStore& store,
                                       const std::filesystem::path& file, int state) {
    if (state < 0) {
        int rows = RowCount(file);
        return rows <= 0 ? testing::AssertionSuccess()
                         : testing::AssertionFailure() << "no counter but " << rows << " rows";
    }
    auto fail = [&](const std::string& key) {
        return testing::AssertionFailure() << "state " << state << ": wrong " << key;
    };
    if (store.GetFloat("half") != static_cast<float>(state) * 0.5f) return fail("half");
    if (store.GetString("text", "missing") != TextOf(state)) return fail("text");
    if (state % 2 ? store.GetString("mixed") != "odd" : store.GetInt("mixed", -1) != state)
        return fail("mixed");
    int expectedRows = 4;
    for (int j = 0; j < kSlots; ++j) {
        std::string key = "slot" + std::to_string(j);
        bool set = (state >> j) & 1;
        expectedRows += set;
        if (store.HasKey(key) != set || (set && store.GetInt(key) != state)) return fail(key);
    }
    int rows = RowCount(file);
    if (rows != expectedRows)
        return testing::AssertionFailure()
               << "state " << state << ": " << rows << " rows, expected " << expectedRows;
    return testing::AssertionSuccess();
}

int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    auto store = PreferenceStore::Open(file);
    for (int state = store->GetInt("counter", -1) + 1;; ++state) {
        Write(*store, state);
        if (!store->Save()) _exit(3);
        if (write(reportFd, &state, sizeof state) != sizeof state) _exit(4);
    }
}

// Reads one report; false at the end of the stream or after the timeout.
bool ReadReport(int fd, int& state, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    return read(fd, &state, sizeof state) == sizeof state;
}

TEST(PreferenceStoreCrash, AKilledWriterLeavesExactlyOneCommittedState) {
    ASSERT_EQ(ThreadCount(), 1) << "fork needs a process with a single thread";
    testing_support::TempFolder dir;
    const auto file = dir / "prefs.db";
    std::random_device seed;
    std::mt19937 random(seed());
    int known = -1;  // the state found after the previous kill
    int longestRun = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        // Sometimes kill while the writer is still opening the file, mostly mid-stream.
        int last = known;
        int waitFor = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < waitFor; ++i) {
            int state = 0;
            ASSERT_TRUE(ReadReport(fds[0], state, 10'000)) << "the writer stopped early";
            last = state;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;
        for (int state = 0; ReadReport(fds[0], state, 1000);) last = state;
        close(fds[0]);

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        ASSERT_EQ(log.Count(LogLevel::Error), 0) << log.lines()[0].text;
        ASSERT_EQ(store->File(), file);
        int found = store->GetInt("counter", -1);
        // Committed and reported, or committed with the report still unwritten.
        ASSERT_TRUE(found == last || found == last + 1)
            << "kill " << kill << ": found state " << found << ", last reported " << last;
        ASSERT_TRUE(HoldsOneState(*store, file, found)) << "kill " << kill;
        longestRun = std::max(longestRun, found - known);
        known = found;
    }
    EXPECT_GT(known, kKills);  // the writers did get through many saves
    EXPECT_GT(longestRun, 1);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".invalid"), std::string::npos);
}

}  // namespace
}  // namespace engine
