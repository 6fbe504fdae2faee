// The task layer against plain calls: polling waits costs about what calling their predicates
// costs, and awaiting a completed task about what a function call costs.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "support/Paired.h"

namespace {

// Each wait has its own state, allocated among the scene's other allocations, and the predicate
// reading and writing it is out of line on both sides: what is compared is the cost of holding
// and polling the waits, not of inlining a body into a loop.
struct WaitState {
    unsigned polls = 0;
    bool done = false;
};

[[gnu::noinline]] bool Pending(WaitState* s) {
    ++s->polls;
    return s->done;
}

// Both sides poll the very same states, made once for each size: what either side's walk finds
// in the caches and the page tables then owes nothing to where each side's own copy happened to
// land.
std::vector<std::unique_ptr<WaitState>>& SharedStates(int n) {
    struct Made {
        std::vector<std::string> neighbours;
        std::vector<std::unique_ptr<WaitState>> states;
    };
    static std::map<int, Made> made;
    auto [it, isNew] = made.try_emplace(n);
    for (int i = 0; isNew && i < n; ++i) {
        it->second.neighbours.emplace_back(48, 'x');
        it->second.states.push_back(std::make_unique<WaitState>());
    }
    return it->second.states;
}

// A frame of an engine whose n flows each wait for one of the states.
struct PollFrame {
    engine::Engine engine;
    std::vector<engine::Task<void>> waits;
    explicit PollFrame(int n) {
        for (auto& s : SharedStates(n)) {
            WaitState* p = s.get();
            waits.push_back(engine::WaitUntil([p] { return Pending(p); }));
        }
    }
    void operator()() { engine.Step(0.016f); }
};

// The same predicates called from a vector.
struct PredicateLoop {
    std::vector<std::function<bool()>> predicates;
    size_t held = 0;
    explicit PredicateLoop(int n) {
        for (auto& s : SharedStates(n)) {
            WaitState* p = s.get();
            predicates.push_back([p] { return Pending(p); });
        }
    }
    // Each answer is read, as a poll must to end its wait: a loop that drops the answers (the
    // compiler then tests nothing) does less than any poll can.
    void operator()() {
        for (auto& p : predicates)
            if (p()) ++held;
        benchmark::DoNotOptimize(held);
    }
};

void BM_PollWaits(benchmark::State& state) {
    PollFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) frame();
    benchmark::DoNotOptimize(SharedStates(static_cast<int>(state.range(0))).front()->polls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PollWaits)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_BaselinePredicates(benchmark::State& state) {
    PredicateLoop loop(static_cast<int>(state.range(0)));
    for (auto _ : state) loop();
    benchmark::DoNotOptimize(SharedStates(static_cast<int>(state.range(0))).front()->polls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselinePredicates)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// The two above in turns, for their ratio.
void BM_PairedPolls(benchmark::State& state) {
    PollFrame frame(static_cast<int>(state.range(0)));
    PredicateLoop loop(static_cast<int>(state.range(0)));
    bench::RunPaired(state, frame, loop);
    benchmark::DoNotOptimize(SharedStates(static_cast<int>(state.range(0))).front()->polls);
}
BENCHMARK(BM_PairedPolls)->Arg(10000)->Arg(100000);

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
