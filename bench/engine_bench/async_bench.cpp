// The task layer against plain calls: polling waits costs about what calling their predicates
// costs, and awaiting a completed task about what a function call costs.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"

namespace {

unsigned g_polls = 0;
bool g_done = false;

// Never holds, so every wait stays registered and is polled every frame.
bool Pending() {
    ++g_polls;
    return g_done;
}

void BM_PollWaits(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Task<void>> waits;
    for (int i = 0; i < state.range(0); ++i)
        waits.push_back(engine::WaitUntil([] { return Pending(); }));
    for (auto _ : state) engine.Step(0.016f);
    benchmark::DoNotOptimize(g_polls);
}
BENCHMARK(BM_PollWaits)->Arg(10000);

void BM_BaselinePredicates(benchmark::State& state) {
    std::vector<std::function<bool()>> predicates;
    for (int i = 0; i < state.range(0); ++i) predicates.push_back([] { return Pending(); });
    for (auto _ : state) {
        for (auto& p : predicates) {
            bool done = p();
            benchmark::DoNotOptimize(done);
        }
    }
    benchmark::DoNotOptimize(g_polls);
}
BENCHMARK(BM_BaselinePredicates)->Arg(10000);

engine::Task<void> AwaitEachIteration(benchmark::State& state, engine::Task<int>& done) {
    for (auto _ : state) {
        int value = co_await done;
        benchmark::DoNotOptimize(value);
    }
}

void BM_CompletedAwait(benchmark::State& state) {
    engine::Task<int> done = engine::Task<int>::FromResult(42);
    engine::Task<void> loop = AwaitEachIteration(state, done);
    if (!loop.IsSucceeded()) state.SkipWithError("the await loop did not finish at once");
}
BENCHMARK(BM_CompletedAwait);

// A real call each time: neither inlined nor folded into its known result.
[[gnu::noipa]] int Answer() {
    return 42;
}

void BM_BaselineCall(benchmark::State& state) {
    for (auto _ : state) {
        int value = Answer();
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_BaselineCall);

}  // namespace
