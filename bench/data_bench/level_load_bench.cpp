// Reading the game's largest shipped level and its main scene from their text (already in
// memory) through the game's own readers, against the JSON parse of the same text alone: the
// parse should not be what a load costs. Each reports the text's bytes per second; the
// library's own parser on the same text is there for comparison.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/PrefabReader.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WholeFile.h"
#include "engine/data/Json.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameTypes.h"
#include "game/levels/LevelDescription.h"
#include "support/Paired.h"

namespace {

constexpr const char* kLevel = "levels/Level_071.level.json";
constexpr const char* kScene = "scenes/MainScene.json";

// The game's asset folder with its classes and layers known, as after start-up.
struct ShippedAssets {
    engine::Engine engine;
    engine::AssetDatabase& assets = engine::AssetDatabase::Current();
    std::string file;
    std::string text;

    explicit ShippedAssets(const char* path) {
        RegisterGameTypes();
        assets.SetRoot(FindAssetRoot());
        LoadLayers(assets);
        file = assets.FullPath(path);
        if (!engine::ReadWholeFile(file, text)) std::abort();
    }
};

void Bytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The text parsed into a document, by the game's reader and by the library's own.
void ParseText(const ShippedAssets& shipped) {
    engine::Json doc = engine::ParseJsonText(shipped.text, shipped.file);
    benchmark::DoNotOptimize(doc);
}

void ParseWithLibrary(const ShippedAssets& shipped) {
    engine::Json doc = engine::Json::parse(shipped.text);
    benchmark::DoNotOptimize(doc);
}

// The level as the asset database reads it (its pictures are loaded by then, as they are once
// the level has been played).
void LoadLevel(const ShippedAssets& shipped) {
    engine::Json doc = engine::ParseJsonText(shipped.text, shipped.file);
    engine::ReadContext ctx(shipped.file, &shipped.assets);
    auto level = LevelDescription::BuildPrefab(doc, ctx);
    benchmark::DoNotOptimize(level);
}

// The scene's root objects as the asset database reads them.
void LoadScene(const ShippedAssets& shipped) {
    engine::Json doc = engine::ParseJsonText(shipped.text, shipped.file);
    engine::ReadContext ctx(shipped.file, &shipped.assets);
    auto roots = engine::PrefabReader::Read(doc, ctx, shipped.assets.types());
    benchmark::DoNotOptimize(roots);
}

using Reader = void (*)(const ShippedAssets&);

// One of the readers above over the text at `path`. A first read, outside the measurement,
// loads what the text refers to (its pictures), as a level played once or a scene shown once
// has.
void Measure(benchmark::State& state, const char* path, Reader read) {
    ShippedAssets shipped(path);
    read(shipped);
    for (auto _ : state) read(shipped);
    Bytes(state, shipped.text);
}

// The parse and the whole load of the same text in turns, for the parse's share of the load.
void PairedParse(benchmark::State& state, const char* path, Reader load) {
    ShippedAssets shipped(path);
    load(shipped);
    bench::RunPaired(
        state, [&] { ParseText(shipped); }, [&] { load(shipped); });
}

void BM_LevelLoad(benchmark::State& state) {
    Measure(state, kLevel, LoadLevel);
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

void BM_LevelParse(benchmark::State& state) {
    Measure(state, kLevel, ParseText);
}
BENCHMARK(BM_LevelParse)->Unit(benchmark::kMicrosecond);

void BM_LevelParseLibrary(benchmark::State& state) {
    Measure(state, kLevel, ParseWithLibrary);
}
BENCHMARK(BM_LevelParseLibrary)->Unit(benchmark::kMicrosecond);

void BM_PairedLevelParse(benchmark::State& state) {
    PairedParse(state, kLevel, LoadLevel);
}
BENCHMARK(BM_PairedLevelParse)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
    Measure(state, kScene, LoadScene);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMicrosecond);

void BM_SceneParse(benchmark::State& state) {
    Measure(state, kScene, ParseText);
}
BENCHMARK(BM_SceneParse)->Unit(benchmark::kMicrosecond);

void BM_SceneParseLibrary(benchmark::State& state) {
    Measure(state, kScene, ParseWithLibrary);
}
BENCHMARK(BM_SceneParseLibrary)->Unit(benchmark::kMicrosecond);

void BM_PairedSceneParse(benchmark::State& state) {
    PairedParse(state, kScene, LoadScene);
}
BENCHMARK(BM_PairedSceneParse)->Unit(benchmark::kMicrosecond);

}  // namespace
