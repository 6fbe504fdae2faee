// Judging a drawn stroke costs a bounds test per point and waypoint, no more: a stroke of 2,000
// points against 8 waypoints that only its last points reach, against the same scan over a plain
// array of points and boxes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/math/Bounds.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/interaction/Draw.h"

namespace {

constexpr int kPoints = 2000;
constexpr int kWaypoints = 8;

// Point i at (i / 100, 0): the stroke runs 20 units along x.
std::vector<engine::Vector3> Stroke() {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < kPoints; ++i) points.push_back({i / 100.0f, 0, 0});
    return points;
}
// Unit boxes along the stroke's last two units, so every scan runs nearly its whole length.
float WaypointX(int k) {
    return 18.5f + 0.2f * static_cast<float>(k);
}

void BM_DrawJudgement(benchmark::State& state) {
    engine::Engine engine;
    auto* draw = engine::GameObject::Create("Draw")->AddComponent<Flow::Interaction::Draw>();
    auto* line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions(Stroke());
    draw->lineRenderer = line;
    for (int k = 0; k < kWaypoints; ++k) {
        auto* go = engine::GameObject::Create("p");
        go->transform()->SetPosition({WaypointX(k), 0, 0});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = {0.05f, 1};
        draw->waypoints.push_back(box);
    }
    for (auto _ : state) benchmark::DoNotOptimize(draw->CheckDrawOverAllWaypoints());
}
BENCHMARK(BM_DrawJudgement);

void BM_DrawJudgementBaseline(benchmark::State& state) {
    const std::vector<engine::Vector3> points = Stroke();
    std::vector<engine::Bounds> boxes;
    for (int k = 0; k < kWaypoints; ++k)
        boxes.emplace_back(engine::Vector3{WaypointX(k), 0, 0}, engine::Vector3{0.05f, 1, 0});
    for (auto _ : state) {
        bool all = true;
        for (const engine::Bounds& box : boxes) {
            bool passed = false;
            for (size_t i = 0; i < points.size() && !passed; ++i) passed = box.Contains(points[i]);
            if (!passed) {
                all = false;
                break;
            }
        }
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_DrawJudgementBaseline);

}  // namespace
