// Tweens against a hand-written loop moving the same transforms through the same `SetPosition`
// (and against a lean tween library as a second peer), and the cost of one tween's whole life.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "support/Paired.h"

namespace {

constexpr float kFrame = 0.016f;

// One frame of n running position tweens: our engine also checks each tween's target and owner,
// reads the time scale and looks for callbacks.
struct TweenFrame {
    engine::Engine engine;
    explicit TweenFrame(int n) {
        for (int i = 0; i < n; ++i) {
            auto* go = engine::GameObject::Create("t");
            engine::Tweens::Move(*go->transform(), {static_cast<float>(i), 5, -2}, 1e6f)
                .SetEase(engine::Ease::OutQuad);
        }
        // Every tween starts, and the memory is warm, before the measurement.
        for (int i = 0; i < 20; ++i) engine.Step(kFrame);
    }
    void operator()() { engine.Step(kFrame); }
};

// The peer: what a game would write by hand for the same motions. Each entry advances its own
// clock, eases it with the same curve and writes the position through the same `SetPosition`.
struct HandMotion {
    engine::Transform* target;
    engine::Vector3 from, to;
    float elapsed = 0, duration = 1e6f;
};

[[gnu::noinline]] void StepHandMotions(std::vector<HandMotion>& motions, float dt) {
    for (HandMotion& m : motions) {
        m.elapsed += dt;
        float t = m.elapsed >= m.duration ? 1.0f : m.elapsed / m.duration;
        float e = engine::EvaluateEase(engine::Ease::OutQuad, t);
        m.target->SetPosition(m.from + (m.to - m.from) * e);
    }
}

// n objects of the current engine moved by hand.
struct HandLoop {
    std::vector<HandMotion> motions;
    explicit HandLoop(int n) {
        motions.reserve(n);
        for (int i = 0; i < n; ++i) {
            auto* go = engine::GameObject::Create("t");
            motions.push_back(
                {go->transform(), go->transform()->position(), {static_cast<float>(i), 5, -2}});
        }
        for (int i = 0; i < 20; ++i) StepHandMotions(motions, kFrame);
    }
    void operator()() { StepHandMotions(motions, kFrame); }
};

void BM_Tweens(benchmark::State& state) {
    TweenFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_HandTweenLoop(benchmark::State& state) {
    engine::Engine engine;
    HandLoop loop(static_cast<int>(state.range(0)));
    for (auto _ : state) loop();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandTweenLoop)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// The two above in turns, for their ratio; the hand loop's objects are idle objects of the
// tweens' engine.
void BM_PairedTweens(benchmark::State& state) {
    TweenFrame frame(static_cast<int>(state.range(0)));
    HandLoop loop(static_cast<int>(state.range(0)));
    bench::RunPaired(state, frame, loop);
}
BENCHMARK(BM_PairedTweens)->Arg(10000)->Arg(100000);

// The same work with a plain library: n tweens of three floats, stepped by the same time, with
// the values written out as our tweens write positions.
void BM_TweenyBaseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    using T = tweeny::tween<float, float, float>;
    std::vector<T> tweens;
    std::vector<engine::Vector3> out(n);
    tweens.reserve(n);
    for (int i = 0; i < n; ++i)
        tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                             .to(static_cast<float>(i), 5.0f, -2.0f)
                             .during(1000000000)
                             .via(tweeny::easing::quadraticOut));
    const int32_t step = static_cast<int32_t>(kFrame * 1000);
    auto frame = [&] {
        for (int i = 0; i < n; ++i) {
            const auto& v = tweens[i].step(step);
            out[i] = {v[0], v[1], v[2]};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    };
    for (int i = 0; i < 20; ++i) frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenyBaseline)->Arg(10000);

// Making a tween, letting it start and advance once, and killing it. The records come from the
// pool, so nothing is allocated once it is warm.
void BM_TweenStartKill(benchmark::State& state) {
    engine::Engine engine;
    engine::Transform& t = *engine::GameObject::Create("t")->transform();
    for (auto _ : state) {
        engine::Tween tween = engine::Tweens::Move(t, {1, 2, 3}, 1).SetEase(engine::Ease::OutQuad);
        engine.Step(kFrame);
        tween.Kill();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TweenStartKill);

}  // namespace
