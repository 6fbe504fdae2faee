// The finger pick against a plain loop over boxes: a ray query over 1,000 colliders costs little
// more than testing their bounds directly. As in a level, something moves before every pick (one
// collider's object on both sides), so no cache of the poses can be taken as valid for good.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

// The position of the collider that moves, at the k-th pick: it slides to and fro along x.
Vector3 MovedPosition(int k) {
    return GridPosition(0) + Vector3(static_cast<float>(k % 8) * 0.05f, 0, 0);
}

Transform* MakeColliders(int n) {
    Transform* first = nullptr;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("box");
        go->SetLayer(kLayer);
        go->transform()->SetPosition(GridPosition(i));
        go->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
        if (!first) first = go->transform();
        // A few on another layer, which the query must not even walk.
        if (i % 10 == 0) GameObject::Create("other")->AddComponent<BoxCollider2D>();
    }
    return first;
}

void BM_RayPick(benchmark::State& state) {
    Engine engine;
    Transform* moving = MakeColliders(static_cast<int>(state.range(0)));
    std::array<RaycastHit2D, 10> hits;
    int k = 0;
    for (auto _ : state) {
        moving->SetPosition(MovedPosition(++k));
        int n = Physics2D::GetRayIntersectionNonAlloc(kPick, 2.0f, hits, 1 << kLayer);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RayPick)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_BoundsScan(benchmark::State& state) {
    std::vector<Bounds> boxes;
    for (int i = 0; i < state.range(0); ++i)
        boxes.emplace_back(GridPosition(i), Vector3(0.9f, 0.9f, 0));
    struct Hit {
        const Bounds* box;
        float distance;
    };
    std::array<Hit, 10> hits;
    int k = 0;
    for (auto _ : state) {
        boxes[0].center = MovedPosition(++k);
        benchmark::ClobberMemory();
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
BENCHMARK(BM_BoundsScan)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
