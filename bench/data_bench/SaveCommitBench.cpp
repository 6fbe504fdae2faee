// Saving a large value through the preference store against writing the same bytes with one
// raw SQLite transaction: the store's own work (holding the change, picking what to write)
// should stay small next to SQLite's.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/PreferenceStore.h"

namespace {

// A saved-state text of `records` level records, about 100 bytes each.
std::string LevelsText(int records) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (int i = 0; i < records; ++i) {
        std::string id = "Level_" + std::to_string(1000 + i);
        levels[id] = {{"id", id},
                      {"time", 60 + i % 120},
                      {"star", i % 4},
                      {"isSpecial", i % 7 == 0},
                      {"isHot", i % 5 == 0}};
    }
    return nlohmann::ordered_json{{"levels", levels}, {"maxLevelIndex", records - 1}}.dump();
}

class Folder {
public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "data-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void BM_SaveCommit(benchmark::State& state) {
    const std::string text = LevelsText(static_cast<int>(state.range(0)));
    Folder folder;
    auto store = engine::PreferenceStore::Open(folder / "prefs.db");
    for (auto _ : state) {
        store->SetString("LevelRepo", text);
        if (!store->Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SaveCommit)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same bytes, the same journal settings, one transaction, nothing else.
void BM_SqliteBaseline(benchmark::State& state) {
    const std::string text = LevelsText(1000);
    const std::string key = "LevelRepo";
    Folder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder / "raw.db").string().c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?, ?)", -1, &put,
                       nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text64(put, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(put) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_reset(put);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SqliteBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
