// Raising an event against calling the same handlers from a plain vector: what the owner checks,
// the protection against changes during a raise and the payload wrapping cost.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/events/MessageBus.h"
#include "engine/input/FingerEvent.h"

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

void BM_BusBroadcast(benchmark::State& state) {
    engine::Engine engine;
    engine::MessageBus bus;
    for (Hearing* h : MakeOwners(static_cast<int>(state.range(0))))
        bus.AddListener<int>(
            "PlayLevel", [h](int level) { h->OnLevel(level); }, h);
    for (auto _ : state) bus.Broadcast("PlayLevel", 1);
    benchmark::DoNotOptimize(g_heard);
}
BENCHMARK(BM_BusBroadcast)->Arg(100);

void BM_FingerInvoke(benchmark::State& state) {
    engine::Engine engine;
    engine::FingerEvent event;
    for (Hearing* h : MakeOwners(static_cast<int>(state.range(0))))
        event.Add(h, &Hearing::OnFinger);
    engine::Finger finger;
    for (auto _ : state) event.Invoke(finger);
    benchmark::DoNotOptimize(g_heard);
}
BENCHMARK(BM_FingerInvoke)->Arg(100);

void BM_BaselineHandlers(benchmark::State& state) {
    engine::Engine engine;
    std::vector<std::function<void(int)>> handlers;
    for (Hearing* h : MakeOwners(static_cast<int>(state.range(0))))
        handlers.push_back([h](int level) { h->OnLevel(level); });
    for (auto _ : state)
        for (auto& f : handlers) f(1);
    benchmark::DoNotOptimize(g_heard);
}
BENCHMARK(BM_BaselineHandlers)->Arg(100);

}  // namespace
