// The frame's cost against plain loops: per-frame lists hold only components with work to do.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

int g_counter = 0;

class Counting : public engine::Behaviour {
public:
    void Update() override { ++g_counter; }
};

class Still : public engine::Behaviour {};

void BM_UpdateComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("c")->AddComponent<Counting>();
    engine.Step(0.016f);  // Start runs once, outside the measurement
    for (auto _ : state) engine.Step(0.016f);
    benchmark::DoNotOptimize(g_counter);
}
BENCHMARK(BM_UpdateComponents)->Arg(10000);

struct VirtualBase {
    virtual ~VirtualBase() = default;
    virtual void Update() = 0;
};
// Not inlined: the baseline must make a real call per item, as the engine does.
struct VirtualImpl : VirtualBase {
    [[gnu::noinline]] void Update() override { ++g_counter; }
};

// Out of line so the compiler cannot see the concrete type and skip the virtual call.
[[gnu::noinline]] std::unique_ptr<VirtualBase> MakeVirtual() {
    return std::make_unique<VirtualImpl>();
}

void BM_BaselineVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<VirtualBase>> items;
    for (int i = 0; i < state.range(0); ++i) items.push_back(MakeVirtual());
    for (auto _ : state) {
        for (auto& it : items) {
            VirtualBase* p = it.get();
            benchmark::DoNotOptimize(p);
            p->Update();
        }
    }
    benchmark::DoNotOptimize(g_counter);
}
BENCHMARK(BM_BaselineVirtualCalls)->Arg(10000);

void BM_IdleObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("idle")->AddComponent<Still>();
    engine.Step(0.016f);
    for (auto _ : state) engine.Step(0.016f);
}
BENCHMARK(BM_IdleObjects)->Arg(100)->Arg(100000);

}  // namespace
