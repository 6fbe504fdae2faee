/*
 * Checks what a PreferenceStore promises through its public calls: typed values under string keys,
 * Save as the step that makes changes durable, and how Open treats files that are foreign,
 * damaged, locked or unwritable. The in-memory tests cover the rules for keys and unsaved changes.
 * The file tests work in a TempFolder, and most save through one store, destroy it and open the
 * same path again to compare. Raw bytes and raw SQL put files into states the store's own calls
 * would not produce. LogCapture counts the messages, so how often something is logged is part of
 * the contract. The last tests touch process-wide state, the environment and the current store,
 * and reset it before they end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Preferences.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

// Binary mode keeps the bytes as they are on disk, and the empty braces are the end-of-stream
// iterator. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
// function returns and the next reader sees all the bytes.
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs one or more statements, separated by semicolons, on a connection of its own. The ASSERT
// leaves this helper but not the test that called it. Callers that edit a store's file close the
// store first, so this is the last connection and closing it folds any write-ahead log back into
// the main file.
void RawSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(PreferenceStore, AKeyHoldsOneKindAtATime) {
    auto store = PreferenceStore::InMemory();
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_EQ(store->GetInt("k", 7), 7);
    EXPECT_EQ(store->GetString("k", "none"), "none");

    store->SetInt("k", 3);
    EXPECT_TRUE(store->HasKey("k"));
    EXPECT_EQ(store->GetInt("k"), 3);
    // Reading with another kind's getter gives the caller's default and does not convert: the
    // stored 3 does not come back as 3.0f.
    EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("k", "d"), "d");

    store->SetString("k", "");
    EXPECT_EQ(store->GetString("k", "d"), "");
    EXPECT_EQ(store->GetInt("k", 9), 9);

    store->SetFloat("k", 0.25f);
    EXPECT_EQ(store->GetFloat("k"), 0.25f);
    store->DeleteKey("k");
    EXPECT_FALSE(store->HasKey("k"));
    // Deleting a key that does not exist is allowed; there is nothing to compare, the call just
    // has to return.
    store->DeleteKey("never there");
}

TEST(PreferenceStore, InMemoryCountsCommits) {
    auto store = PreferenceStore::InMemory();
    EXPECT_TRUE(store->File().empty());
    EXPECT_EQ(store->CommitCount(), 0);
    store->SetInt("a", 1);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    // A Save with nothing to write still succeeds and is counted, which is why the count below is
    // 2 and not 1.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->CommitCount(), 2);
    store->DeleteAll();
    EXPECT_TRUE(store->HasUnsavedChanges());
}

// The moving setter keeps SetString's rules: any kind replaced, a text the file has is no change.
TEST(PreferenceStore, TakeStringActsAsSetString) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("k", 4);
    // 300 characters do not fit the small buffer inside common std::string implementations, so the
    // move hands over heap memory instead of copying a few bytes.
    store->TakeString("k", std::string(300, 'a'));
    EXPECT_EQ(store->GetString("k"), std::string(300, 'a'));
    EXPECT_EQ(store->GetInt("k", -1), -1);
    store->TakeString("new", "first");
    ASSERT_TRUE(store->Save());

    // Both texts equal what the Save above wrote, so the store must compare before it marks
    // anything as changed.
    store->TakeString("k", std::string(300, 'a'));
    store->TakeString("new", "first");
    EXPECT_FALSE(store->HasUnsavedChanges());
    store->TakeString("new", "second");
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetString("new"), "second");
    store->TakeString("new", "first");
    EXPECT_EQ(store->GetString("new"), "first");
}

TEST(PreferenceStore, OnlySaveMakesChangesDurable) {
    TempFolder dir;
    auto file = dir / "nested" / "prefs.db";
    {
        auto store = PreferenceStore::Open(file);
        EXPECT_EQ(store->File(), file);
        store->SetInt("kept", 1);
        store->SetString("deleted", "x");
        store->SetInt("replaced", 5);
        ASSERT_TRUE(store->Save());
        // The second commit mixes a delete, a change of kind and a new key, so it shows that Save
        // carries removals and replacements to the file as well as additions.
        store->DeleteKey("deleted");
        store->SetString("replaced", "now text");
        store->SetInt("added", 2);
        ASSERT_TRUE(store->Save());
        // These two changes are dropped with the store at the end of the scope: destroying it does
        // not save. That is why "kept" reads 1 below and not 100.
        store->SetInt("unsaved", 3);
        store->SetInt("kept", 100);
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetString("replaced"), "now text");
    // The default of -1 shows that the old integer 5 is gone from the file and not merely hidden
    // behind the new text.
    EXPECT_EQ(store->GetInt("replaced", -1), -1);
    EXPECT_EQ(store->GetInt("added"), 2);
    EXPECT_FALSE(store->HasKey("unsaved"));

    // The order of the two calls has to survive the Save: "after" is set once everything is
    // deleted, so it must stay while "kept" goes.
    store->DeleteAll();
    store->SetInt("after", 4);
    ASSERT_TRUE(store->Save());
    // Assigning directly would open the file a second time while the old store still had it open;
    // the reset closes it first.
    store.reset();
    store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->HasKey("kept"));
    EXPECT_EQ(store->GetInt("after"), 4);
}

TEST(PreferenceStore, ValuesComeBackExactly) {
    TempFolder dir;
    auto file = dir / "prefs.db";
    // The length is given because a constructor taking just the literal would stop at the NUL and
    // leave "a".
    const std::string withNul("a\0b", 3);
    const std::string big(1 << 20, 'z');
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("max", std::numeric_limits<int>::max());
        // Every float is exactly representable as a double, so a value that passes through
        // SQLite's 64-bit reals can be compared with ==, even 0.1f.
        store->SetFloat("tenth", 0.1f);
        // Rounds to the smallest positive subnormal float, which any flush to zero on the way
        // would lose.
        store->SetFloat("tiny", 1e-45f);
        store->SetFloat("minusZero", -0.0f);
        store->SetFloat("inf", std::numeric_limits<float>::infinity());
        // SQLite stores a NaN bound as a double as NULL, so this value comes back only if the
        // store handles that case itself.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("nul", withNul);
        store->SetString("utf8", "Привет, 世界");
        store->SetString("big", big);
        store->SetString(withNul, "key with a nul");
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store->GetFloat("tiny"), 1e-45f);
    // -0.0f == 0.0f is true, so the sign bit is checked instead. The default is positive, so a
    // missing key would fail here too.
    EXPECT_TRUE(std::signbit(store->GetFloat("minusZero", 1.0f)));
    EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("utf8"), "Привет, 世界");
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString(withNul), "key with a nul");
}

TEST(PreferenceStore, AFileThatIsNotAStoreIsMovedAsideAndAFreshOneStarted) {
    // Each make function builds its file from nothing at the given path. The lambdas capture
    // nothing, which is what lets them convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"text", [](const std::filesystem::path& f) { WriteAll(f, "not a database at all\n"); }},
        {"foreign database",
         [](const std::filesystem::path& f) { RawSql(f, "CREATE TABLE scores (x INTEGER)"); }},
        {"newer layout",
         [](const std::filesystem::path& f) {
             // Creates a valid empty store, then closes it at once so that the raw edit works on a
             // finished file.
             PreferenceStore::Open(f).reset();
             // The cases below that carry the store's marks use version 1. A file with a higher
             // version must be set aside, not read as if it had the known layout.
             RawSql(f, "PRAGMA user_version = 2");
         }},
        {"table missing",
         [](const std::filesystem::path& f) {
             PreferenceStore::Open(f).reset();
             RawSql(f, "DROP TABLE preferences");
         }},
        // Our marks on a file still in rollback-journal mode: found bad before it is switched
        // to WAL, so the copy set aside is the file as it was.
        {"marks but no table, rollback journal",
         [](const std::filesystem::path& f) {
             RawSql(f,
                    "PRAGMA application_id = 1347568966; PRAGMA user_version = 1;"
                    "CREATE TABLE other (x)");
         }},
        {"marks but another table layout, rollback journal",
         [](const std::filesystem::path& f) {
             // The table has the right name but two columns, where the store's own rows have three
             // values, so finding the name is not enough to accept a file.
             RawSql(f,
                    "PRAGMA application_id = 1347568966; PRAGMA user_version = 1;"
                    "CREATE TABLE preferences (key TEXT PRIMARY KEY, value)");
         }},
        {"unknown schema format",
         [](const std::filesystem::path& f) {
             PreferenceStore::Open(f).reset();
             std::string bytes = ReadAll(f);
             // The number is four bytes, big-endian, at offsets 44 to 47, so changing the last
             // byte makes it 255, far above the formats SQLite knows.
             bytes[47] = '\xff';  // the header's schema format number
             WriteAll(f, bytes);
         }},
        {"a header that forbids writing",
         [](const std::filesystem::path& f) {
             PreferenceStore::Open(f).reset();
             std::string bytes = ReadAll(f);
             // SQLite still reads a file whose write version is higher than it knows but refuses
             // to write to it. A store that checked reading alone would accept this file and fail
             // at its first Save.
             bytes[18] = '\x03';  // the file format write version
             WriteAll(f, bytes);
         }},
        // Two files the fuzzer made: a damaged record that reads as out of memory, and a file
        // without marks or tables (as a new one) whose free-page list is damaged.
        {"a damaged record that reads as out of memory",
         [](const std::filesystem::path& f) {
             // The path is relative, so the tests have to run from the folder that contains
             // tests/. copy_file throws if the source is missing.
             std::filesystem::copy_file(
                 "tests/fuzz/corpus/preference_file/crash-schema-out-of-memory.db", f);
         }},
        {"no marks, no tables, a damaged free-page list",
         [](const std::filesystem::path& f) {
             std::filesystem::copy_file(
                 "tests/fuzz/corpus/preference_file/crash-empty-schema-damaged-freelist.db", f);
         }},
        {"damaged pages",
         [](const std::filesystem::path& f) {
             {
                 // The inner scope closes the store before the bytes are read, so the rows are in
                 // the main file and not in a log beside it.
                 auto s = PreferenceStore::Open(f);
                 // 50 values of 900 characters make 45,000 bytes, enough to spread the rows over
                 // many pages.
                 for (int i = 0; i < 50; ++i)
                     s->SetString("k" + std::to_string(i), std::string(900, 'v'));
                 s->Save();
             }
             std::string bytes = ReadAll(f);
             // With 4096-byte pages this starts 100 bytes into the second page and overwrites
             // every seventh byte to the end. The first page, with the header and the schema,
             // stays intact, so the damage shows only once the rest is read.
             for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
             WriteAll(f, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        auto file = dir / "prefs.db";
        c.make(file);
        // Taken before Open touches the file; the copy set aside is compared with these bytes
        // below.
        std::string before = ReadAll(file);

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_EQ(log.Count(LogLevel::Error, "is not a valid store"), 1);
        EXPECT_EQ(store->File(), file);
        EXPECT_FALSE(store->HasKey("k"));

        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            auto name = entry.path().filename().string();
            // A write-ahead log may be moved along with its database; it is left out so that aside
            // counts main files.
            if (name.rfind("prefs.db.invalid-", 0) == 0 && name.find("-wal") == std::string::npos) {
                ++aside;
                // Compared inside EXPECT_TRUE so that a failure does not print two whole binary
                // files.
                EXPECT_TRUE(ReadAll(entry.path()) == before) << "the file moved aside was changed";
            }
        }
        EXPECT_EQ(aside, 1);

        // The replacement has to be a working store on the old path: it is saved, closed and read
        // back from disk.
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("fresh"), 1);
        // The same capture has been running since before the first Open, so a count still at 1
        // means the second Open found nothing wrong.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(PreferenceStore, AnUnreadableRowIsSetAsideAndEveryOtherRowKept) {
    TempFolder dir;
    auto file = dir / "prefs.db";
    {
        auto s = PreferenceStore::Open(file);
        s->SetInt("level", 12);
        s->SetString("name", "Ann");
        // Occupies the name under which the first bad row will be kept. The expected "twelve"
        // shows that the new copy replaces the older one.
        s->SetString("text for int.corrupt", "an older copy");
        ASSERT_TRUE(s->Save());
    }
    struct Row {
        const char* values;  // of an INSERT into the table
        std::string kept;    // under "<key>.corrupt"
        const char* key;
    };
    // The middle number is the kind: 0 for int, 1 for float, 2 for text. 4294967296 is 2^32, too
    // big for a 32-bit int, and 1e300 is beyond the range of a float. The blob key x'6b6579' is
    // the bytes of "key", so its copy goes to "key.corrupt". The blob's expected text is split
    // into two literals because the A would otherwise be read as part of the \xff escape.
    const Row rows[] = {
        {"('text for int', 0, 'twelve')", "twelve", "text for int"},
        {"('too big', 0, 4294967296)", "4294967296", "too big"},
        {"('real for int', 0, 2.5)", "2.5", "real for int"},
        {"('null int', 0, NULL)", "", "null int"},
        {"('blob', 2, x'00ff41')",
         std::string("\0\xff"
                     "A",
                     3),
         "blob"},
        {"('number for text', 2, 7)", "7", "number for text"},
        {"('float too big', 1, 1e300)", "1.0e+300", "float too big"},
        {"(x'6b6579', 0, 5)", "5", "key"},  // a key that is not text
    };
    std::string sql;
    for (const Row& r : rows)
        sql += std::string("INSERT INTO preferences VALUES ") + r.values + ";";
    // Five more bad rows on top of the eight above make 13, which passes the limit of ten separate
    // messages: 10 plus one line for the other 3 gives the 11 errors expected below.
    for (int i = 0; i < 5; ++i)
        sql += "INSERT INTO preferences VALUES ('more" + std::to_string(i) + "', 0, 'x');";
    RawSql(file, sql.c_str());

    {
        LogCapture log;
        auto store = PreferenceStore::Open(file);
        // Ten rows told one by one, the rest in one line; the file stays where it is.
        EXPECT_EQ(log.Count(LogLevel::Error), 11);
        EXPECT_EQ(log.Count(LogLevel::Error, "its bytes are kept under"), 10);
        EXPECT_EQ(log.Count(LogLevel::Error, "3 more unreadable rows"), 1);
        EXPECT_EQ(store->File(), file);
        EXPECT_EQ(store->GetInt("level"), 12);
        EXPECT_EQ(store->GetString("name"), "Ann");
        for (const Row& r : rows) {
            SCOPED_TRACE(r.values);
            EXPECT_FALSE(store->HasKey(r.key));
            EXPECT_EQ(store->GetString(std::string(r.key) + ".corrupt", "missing"), r.kept);
        }
        // Open makes the repair in memory and leaves it as an unsaved change; the Save that
        // follows writes it to the file.
        EXPECT_TRUE(store->HasUnsavedChanges());
        ASSERT_TRUE(store->Save());
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".invalid-"), std::string::npos);

    // The Save removed the bad rows and wrote their copies: the next start is quiet.
    LogCapture log;
    auto again = PreferenceStore::Open(file);
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(again->GetString("too big.corrupt"), "4294967296");
    EXPECT_EQ(again->GetString("more4.corrupt"), "x");
    EXPECT_EQ(again->GetInt("level"), 12);
    EXPECT_FALSE(again->HasUnsavedChanges());
}

// Runs `check` as a user who may not write where root may: in a child process dropped to
// "nobody" when this one is root. Gives what went wrong (empty when nothing), or nothing when no
// such user can be had.
std::optional<std::string> AsOrdinaryUser(const std::function<std::string()>& check) {
    // Already an ordinary user, so the check can run in this process without a fork.
    if (geteuid() != 0) return check();
    // A child process has its own copy of memory, so test failures recorded there would not reach
    // this one. The check returns its findings as text, and the pipe carries them back.
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. Exit code 77 tells the parent that the switch was refused, as opposed to a check
        // that failed.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
        std::string problems = check();
        ssize_t written = write(out[1], problems.data(), problems.size());
        // _exit skips the exit handlers and static destructors inherited from the parent. A short
        // write ends with 1, so a cut-off message is not taken for a full one.
        _exit(written == static_cast<ssize_t>(problems.size()) ? 0 : 1);
    }
    // While the parent held its own write end open, the read loop below would never see the end of
    // the stream.
    close(out[1]);
    std::string problems;
    char buffer[512];
    // Drains the pipe before waiting for the child. The other way round, a message larger than the
    // pipe's buffer would block the child in write and the parent in waitpid.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        problems.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
    return problems;
}

TEST(PreferenceStore, AStoreInAFolderThatCannotBeWrittenIsReadOnly) {
    TempFolder dir;
    auto folder = dir / "prefs";
    auto file = folder / "prefs.db";
    {
        auto s = PreferenceStore::Open(file);
        s->SetInt("level", 12);
        s->SetString("name", "Ann");
        ASSERT_TRUE(s->Save());
    }
    std::string before = ReadAll(file);
    namespace fs = std::filesystem;
    // Others get search permission and nothing more: the ordinary user can reach the folder by
    // name but cannot list or change this one.
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Readable and searchable but not writable, so SQLite cannot create its log or journal files
    // beside the database either.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);

    // Failures are collected as text, not reported with EXPECT, because this may run in the child
    // process. The log and the store live inside the lambda for the same reason.
    auto problems = AsOrdinaryUser([&] {
        std::string p;
        auto expect = [&](bool ok, const char* what) {
            if (!ok) p += std::string(what) + "; ";
        };
        LogCapture log;
        auto store = PreferenceStore::Open(file);
        expect(store->IsReadOnly(), "read-only");
        expect(store->File() == file, "the file is named");
        expect(store->GetInt("level") == 12 && store->GetString("name") == "Ann",
               "the saved progress is shown");
        expect(log.Count(LogLevel::Warning, "progress will not be saved") == 1, "one warning");
        expect(log.Count(LogLevel::Error) == 0, "no error");
        // A read-only store still takes changes in memory; it is Save that reports failure, and
        // the change stays pending.
        store->SetInt("level", 13);
        expect(!store->Save(), "Save says it kept nothing");
        expect(store->HasUnsavedChanges() && store->GetInt("level") == 13, "the change is held");
        // The one line is the warning from Open, so the refused Save added no message of its own.
        expect(log.lines().size() == 1, "nothing more is logged");
        return p;
    });
    // Deleting an entry needs write permission on its folder, so this is given back before the
    // test can leave through the skip below.
    fs::permissions(folder, fs::perms::owner_all);
    if (!problems) GTEST_SKIP() << "running as root and cannot become an ordinary user";
    EXPECT_EQ(*problems, "");
    EXPECT_TRUE(ReadAll(file) == before) << "the file was written";
    // Counts the folder's entries; the one expected is prefs.db itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no file was made beside it";
}

TEST(PreferenceStore, AFileThatCannotBeOpenedLeavesAnInMemoryStore) {
    TempFolder dir;
    // A regular file stands where the parent folder would have to be. Unlike permission bits, this
    // stops root as well.
    WriteAll(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    auto store = PreferenceStore::Open(dir / "blocker" / "prefs.db");
    EXPECT_EQ(log.Count(LogLevel::Error, "will not be kept"), 1);
    EXPECT_TRUE(store->File().empty());
    store->SetInt("a", 1);
    // Here Save succeeds although nothing reaches a disk, unlike in a read-only store. The empty
    // File() above is how a caller can tell.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST(PreferenceStore, AFailedSaveKeepsItsChangesForTheNext) {
    TempFolder dir;
    auto file = dir / "prefs.db";
    auto store = PreferenceStore::Open(file);
    store->SetInt("a", 1);

    // Another connection holds the write lock, so the commit cannot start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(log.Count(LogLevel::Error, "saving"), 1);
    }
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("a"), 1);
    // Ends the transaction and with it the write lock, which the next Save needs.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The value is not set again: this Save has to write what the failed one kept.
    EXPECT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("a"), 1);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // Passing nullptr removes the variable. The name is kept as a pointer, so it must outlive the
    // object, as the literals used here do. The old value is copied because setenv and unsetenv
    // may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back the earlier value, or removes the variable if there was none. Nested scopes on one
    // variable unwind correctly because the innermost object is destroyed first.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Holds nothing when the variable did not exist, which is different from existing with an
    // empty value.
    std::optional<std::string> old_;
};

TEST(PreferenceStore, WhereTheFileLives) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(PreferenceStore::DefaultFile("mygame"), "/data/mygame/preferences.db");
    }
    {
        // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(PreferenceStore::DefaultFile("mygame"),
                  "/home/player/.local/share/mygame/preferences.db");
    }
    // Stays in force to the end of the test, so every default path below depends on HOME and not
    // on the machine's own setting.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    {
        ScopedEnv env("TEST_PREFS_FILE", "/tmp/from-env.db");
        EXPECT_EQ(PreferenceStore::ResolveFile("mygame", "TEST_PREFS_FILE"), "/tmp/from-env.db");
        // The order of precedence: a path passed in beats the environment variable, which beats
        // the default file.
        EXPECT_EQ(PreferenceStore::ResolveFile("mygame", "TEST_PREFS_FILE", "/tmp/option.db"),
                  "/tmp/option.db");
    }
    ScopedEnv empty("TEST_PREFS_FILE", "");
    EXPECT_EQ(PreferenceStore::ResolveFile("mygame", "TEST_PREFS_FILE"),
              "/home/player/.local/share/mygame/preferences.db");
    // A null variable name is allowed and leads straight to the default file.
    EXPECT_EQ(PreferenceStore::ResolveFile("mygame", nullptr),
              "/home/player/.local/share/mygame/preferences.db");
}

TEST(PreferenceStore, TheCurrentStoreBehindTheStaticCalls) {
    // Drops whatever store an earlier test may have left as the current one.
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_TRUE(PreferenceStore::Current().File().empty());  // in memory until the app opens one

    TempFolder dir;
    auto file = dir / "prefs.db";
    PreferenceStore::OpenCurrent(file);
    Preferences::SetString("Language", "English");
    EXPECT_EQ(Preferences::GetString("Language"), "English");
    EXPECT_TRUE(Preferences::Save());
    // Opens the file a second time while the current store still has it open, so the value must
    // have been committed and not just held in memory.
    EXPECT_EQ(PreferenceStore::Open(file)->GetString("Language"), "English");

    // The static calls follow whichever store is current: after the swap the key saved in the file
    // is no longer visible.
    PreferenceStore::SetCurrent(PreferenceStore::InMemory());
    EXPECT_FALSE(Preferences::HasKey("Language"));
    PreferenceStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
