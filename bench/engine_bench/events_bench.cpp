// Raising an event against calling the same handlers from a plain vector: what the owner checks,
// the protection against changes during a raise and the payload wrapping cost.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/events/MessageBus.h"
#include "engine/input/FingerEvent.h"
#include "support/Paired.h"

namespace {

int g_heard = 0;

class Hearing : public engine::Behaviour {
public:
    [[gnu::noinline]] void OnFinger(const engine::Finger&) { ++g_heard; }
    [[gnu::noinline]] void OnLevel(int level) { g_heard += level; }
};

// Every listener has a live owner, as the game's do.
std::vector<Hearing*> MakeOwners(int n) {
    std::vector<Hearing*> owners;
    for (int i = 0; i < n; ++i)
        owners.push_back(engine::GameObject::Create("listener")->AddComponent<Hearing>());
    return owners;
}

// A broadcast to listeners of the owners.
struct Broadcast {
    engine::MessageBus bus;
    explicit Broadcast(const std::vector<Hearing*>& owners) {
        for (Hearing* h : owners)
            bus.AddListener<int>(
                "PlayLevel", [h](int level) { h->OnLevel(level); }, h);
    }
    void operator()() { bus.Broadcast("PlayLevel", 1); }
};

// A finger event raised to handlers of the owners.
struct FingerRaise {
    engine::FingerEvent event;
    engine::Finger finger;
    explicit FingerRaise(const std::vector<Hearing*>& owners) {
        for (Hearing* h : owners) event.Add(h, &Hearing::OnFinger);
    }
    void operator()() { event.Invoke(finger); }
};

// The baseline: the same handlers of the owners from a plain vector.
struct PlainHandlers {
    std::vector<std::function<void(int)>> handlers;
    explicit PlainHandlers(const std::vector<Hearing*>& owners) {
        for (Hearing* h : owners) handlers.push_back([h](int level) { h->OnLevel(level); });
    }
    void operator()() {
        for (auto& f : handlers) f(1);
    }
};

template <class Side>
void RunAlone(benchmark::State& state) {
    engine::Engine engine;
    Side side(MakeOwners(static_cast<int>(state.range(0))));
    for (auto _ : state) side();
    benchmark::DoNotOptimize(g_heard);
}

void BM_BusBroadcast(benchmark::State& state) {
    RunAlone<Broadcast>(state);
}
BENCHMARK(BM_BusBroadcast)->Arg(100);

void BM_FingerInvoke(benchmark::State& state) {
    RunAlone<FingerRaise>(state);
}
BENCHMARK(BM_FingerInvoke)->Arg(100);

void BM_BaselineHandlers(benchmark::State& state) {
    RunAlone<PlainHandlers>(state);
}
BENCHMARK(BM_BaselineHandlers)->Arg(100);

// Each of the two events in turns with the baseline, over the same owners, for their ratios. A
// raise to 100 handlers takes well under a microsecond: a slice is 256 of them.
template <class Side>
void RunPairedWithHandlers(benchmark::State& state) {
    engine::Engine engine;
    const std::vector<Hearing*> owners = MakeOwners(static_cast<int>(state.range(0)));
    Side side(owners);
    PlainHandlers plain(owners);
    bench::RunPaired(state, side, plain, 256);
    benchmark::DoNotOptimize(g_heard);
}

void BM_PairedBroadcast(benchmark::State& state) {
    RunPairedWithHandlers<Broadcast>(state);
}
BENCHMARK(BM_PairedBroadcast)->Arg(100);

void BM_PairedFingerInvoke(benchmark::State& state) {
    RunPairedWithHandlers<FingerRaise>(state);
}
BENCHMARK(BM_PairedFingerInvoke)->Arg(100);

}  // namespace
