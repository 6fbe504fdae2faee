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

// Two texts one star apart, saved in turn: the store writes no value the file already holds, so
// saving the same text again would commit nothing.
std::vector<std::string> AlternateTexts(int records) {
    std::string text = LevelsText(records);
    std::string other = text;
    const size_t star = other.find("\"star\":") + 7;
    other[star] = other[star] == '3' ? '2' : '3';
    return {std::move(text), std::move(other)};
}

void BM_SaveCommit(benchmark::State& state) {
    const auto texts = AlternateTexts(static_cast<int>(state.range(0)));
    bench::TempFolder folder;
    auto store = engine::PreferenceStore::Open(folder / "prefs.db");
    size_t turn = 0;
    for (auto _ : state) {
        store->SetString("LevelRepo", texts[turn++ & 1]);
        if (!store->Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(texts[0].size()));
}
BENCHMARK(BM_SaveCommit)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same bytes, the same journal settings, one transaction, nothing else.
void BM_SqliteBaseline(benchmark::State& state) {
    const auto texts = AlternateTexts(1000);
    const std::string key = "LevelRepo";
    bench::TempFolder folder;
    bench::RawSqlite raw(folder / "raw.db");
    const std::vector<std::pair<std::string, std::string>> values[2] = {{{key, texts[0]}},
                                                                        {{key, texts[1]}}};
    size_t turn = 0;
    for (auto _ : state)
        if (!raw.Commit(values[turn++ & 1])) state.SkipWithError("commit failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(texts[0].size()));
}
BENCHMARK(BM_SqliteBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
