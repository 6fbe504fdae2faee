// The finger pick against a plain loop over precomputed boxes: a ray query over 1,000 colliders
// costs at most a few times testing their bounds directly.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"

namespace {

using namespace engine;

constexpr int kLayer = 8;

// A grid of boxes at depths between -1 and 1, the ray through one of them from z = -1.
Vector3 GridPosition(int i) {
    return {static_cast<float>(i % 40), static_cast<float>(i / 40), (i % 5) * 0.4f - 0.8f};
}

const Ray kPick({12.2f, 7.3f, -1.0f}, {0, 0, 1});

void MakeColliders(int n) {
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("box");
        go->SetLayer(kLayer);
        go->transform()->SetPosition(GridPosition(i));
        go->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
        // A few on another layer, which the query must not even walk.
        if (i % 10 == 0) GameObject::Create("other")->AddComponent<BoxCollider2D>();
    }
}

void BM_RayPick(benchmark::State& state) {
    Engine engine;
    MakeColliders(static_cast<int>(state.range(0)));
    std::array<RaycastHit2D, 10> hits;
    for (auto _ : state) {
        int n = Physics2D::GetRayIntersectionNonAlloc(kPick, 2.0f, hits, 1 << kLayer);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RayPick)->Arg(1000);

void BM_BoundsScan(benchmark::State& state) {
    std::vector<Bounds> boxes;
    for (int i = 0; i < state.range(0); ++i)
        boxes.emplace_back(GridPosition(i), Vector3(0.9f, 0.9f, 0));
    struct Hit {
        const Bounds* box;
        float distance;
    };
    std::array<Hit, 10> hits;
    for (auto _ : state) {
        int n = 0;
        Vector3 o = kPick.origin, d = kPick.direction;
        for (const Bounds& b : boxes) {
            float t = (b.center.z - o.z) / d.z;
            if (!(t >= 0 && t <= 2.0f)) continue;
            if (b.Contains(o + d * t) && n < static_cast<int>(hits.size())) hits[n++] = {&b, t};
        }
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_BoundsScan)->Arg(1000);

}  // namespace
