/*
 * Gives a benchmark a folder that goes away with its owner, and a database whose insert statement
 * is prepared once and reused for every row. Commit therefore spends its time on binding, stepping
 * and the transaction, not on parsing the insert. Declare the folder before the database, so that
 * the connection closes before its files are removed.
 */
#pragma once
// What the save benchmarks compare against: a temporary folder, and the raw SQLite commit of a
// set of key/value texts with the preference store's journal settings, nothing else.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "data-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the string itself, so path_ is taken from
        // it afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file) {
        sqlite3_open(file.string().c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        // Comes after the CREATE TABLE because preparing the insert looks up kv and its columns.
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?, ?)", -1, &put_,
                           nullptr);
    }
    ~RawSqlite() {
        sqlite3_finalize(put_);
        sqlite3_close(db_);
    }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // One transaction writing every pair; false when SQLite refused.
    bool Commit(const std::vector<std::pair<std::string, std::string>>& values) {
        bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const auto& [key, text] : values) {
            // SQLITE_STATIC binds without a copy: the caller's strings must stay in place until
            // the step is done.
            sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text64(put_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            ok &= sqlite3_step(put_) == SQLITE_DONE;
            sqlite3_reset(put_);
        }
        // COMMIT stands before ok so that it runs even after a failed insert and does not leave
        // the transaction open.
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

}  // namespace bench
