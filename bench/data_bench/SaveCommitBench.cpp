// Saving a large value through the preference store against writing the same bytes with one
// raw SQLite transaction: the store's own work (holding the change, picking what to write)
// should stay small next to SQLite's.

#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/PreferenceStore.h"
#include "support/RawSqlite.h"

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

void BM_SaveCommit(benchmark::State& state) {
    const std::string text = LevelsText(static_cast<int>(state.range(0)));
    bench::TempFolder folder;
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
    bench::TempFolder folder;
    bench::RawSqlite raw(folder / "raw.db");
    const std::vector<std::pair<std::string, std::string>> values = {{key, text}};
    for (auto _ : state)
        if (!raw.Commit(values)) state.SkipWithError("commit failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SqliteBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
