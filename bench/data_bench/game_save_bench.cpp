// The game's save as a win makes it (one level's result changed, the level table and the
// currencies written through the saver, one commit) with n levels, against the raw SQLite commit
// of the same bytes: the table's own writing should cost little next to the commit, at any n.
// Reading the table back is measured too, for its cost per level.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/PreferenceStore.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"
#include "support/Paired.h"
#include "support/RawSqlite.h"

namespace {

struct SavedGame {
    bench::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(folder / "g.db");
    std::shared_ptr<PlayerPrefsSaver> saver = std::make_shared<PlayerPrefsSaver>(store.get());
    LevelRepository table;
    CurrencyRepository currencies;

    explicit SavedGame(int levels) {
        table.SetDependency(saver);
        std::vector<std::string> lines;
        for (int i = 0; i < levels; ++i)
            lines.push_back("Level_" + std::to_string(1000 + i) + ",60," +
                            (i % 7 == 0 ? "true" : "false") + "," +
                            (i % 5 == 0 ? "true" : "false"));
        table.Init(lines);
        table.SetMaxLevelIndex(levels / 2);
        for (int i = 0; i < levels / 2; ++i) table.GetLevelByIndex(i).star = 1 + i % 3;
        currencies.AddCurrency(CurrencyType::Hint, 3);
        currencies.AddCurrency(CurrencyType::BoosterTimer, 1);
    }
    // What the game manager's save writes for these two, then the one commit.
    void Save() {
        saver->Save(PlayerPrefsKey::LevelRepo, table);
        saver->Save(PlayerPrefsKey::CurrencyRepo, currencies);
        saver->Save();
    }
};

// A win's save: a result that really changes (a save of an unchanged table writes nothing).
void SaveAWin(SavedGame& game, int& k) {
    LevelRuntime& won = game.table.GetLevelByIndex(k++ % game.table.NumberOfLevels());
    won.star = won.star % 3 + 1;
    game.Save();
}

void BM_GameSave(benchmark::State& state) {
    SavedGame game(static_cast<int>(state.range(0)));
    int k = 0;
    for (auto _ : state) SaveAWin(game, k);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GameSave)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The saved level table read back as a start-up reads it: linear in the levels too.
void BM_GameLoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text;
    {
        SavedGame game(n);
        text = engine::ToJson(game.table);
    }
    for (auto _ : state) {
        auto table = engine::FromJson<LevelRepository>(text);
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GameLoad)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The bytes the game's save writes with n levels, committed raw into a file of their own.
struct RawSave {
    std::vector<std::pair<std::string, std::string>> values;
    bench::TempFolder folder;
    bench::RawSqlite raw{folder / "raw.db"};
    explicit RawSave(int n) {
        SavedGame game(n);
        game.Save();
        for (const char* key : {PlayerPrefsKey::LevelRepo, PlayerPrefsKey::CurrencyRepo})
            values.emplace_back(key, game.store->GetString(key));
    }
    bool Commit() { return raw.Commit(values); }
};

void BM_GameSaveRawCommit(benchmark::State& state) {
    RawSave raw(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!raw.Commit()) state.SkipWithError("commit failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GameSaveRawCommit)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The two above in turns, for their ratio.
void BM_PairedGameSave(benchmark::State& state) {
    SavedGame game(static_cast<int>(state.range(0)));
    RawSave raw(static_cast<int>(state.range(0)));
    int k = 0;
    bool committed = true;
    // Processor time, as the two apart are read: the disk's waits are not what is compared.
    bench::RunPaired(
        state, [&] { SaveAWin(game, k); }, [&] { committed = raw.Commit() && committed; }, 1,
        bench::PairClock::ThreadCpu);
    if (!committed) state.SkipWithError("commit failed");
}
BENCHMARK(BM_PairedGameSave)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
