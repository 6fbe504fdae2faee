// A rubbing stroke costs what its brush visits, not the picture: 30 steps 4 texels apart with a
// 32 x 32 rectangular brush on a 2048 x 2048 picture against the same on 256 x 256, and against
// visiting the same boxes in a plain array. Every step changes texels and uploads them: each
// iteration strokes a fresh band of rows, and the picture is made anew (untimed) when the bands
// run out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "game/interaction/EraserBrush.h"

namespace {

constexpr int kSteps = 30;
constexpr int kSpacing = 4;
constexpr int kBrush = 32;
constexpr int kStartX = 32;
constexpr int kBands = 8;  // bands of kBrush rows in the smaller picture

void BM_RubStroke(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto picture = std::make_shared<engine::Texture2D>(side, side);
    picture->SetPixels(
        std::vector<engine::Color>(static_cast<size_t>(side) * side, engine::Color::white()));
    auto sprite = engine::Sprite::Create(
        picture, engine::Rect(0, 0, static_cast<float>(side), static_cast<float>(side)),
        {0.5f, 0.5f}, 100);
    const Flow::Interaction::BrushShape shape{true, 0, {kBrush, kBrush}};
    Flow::Interaction::EraserBrush brush;
    int band = kBands;
    for (auto _ : state) {
        if (band == kBands) {
            state.PauseTiming();
            brush = Flow::Interaction::EraserBrush();
            brush.Prepare(*sprite, false, engine::Color::clear(), engine::Color::white(), "Bench");
            band = 0;
            state.ResumeTiming();
        }
        const int y = kBrush / 2 + band++ * kBrush;
        for (int i = 0; i < kSteps; ++i) brush.Step({kStartX + i * kSpacing, y}, shape, i > 0);
    }
    benchmark::DoNotOptimize(brush.count());
}
BENCHMARK(BM_RubStroke)->Arg(256)->Arg(2048);

// The same boxes and the same rectangle test over a plain array, without a texture.
void BM_RubBoxesBaseline(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<engine::Color> pixels(static_cast<size_t>(side) * side, engine::Color::white());
    int band = kBands;
    for (auto _ : state) {
        if (band == kBands) {
            std::fill(pixels.begin(), pixels.end(), engine::Color::white());
            band = 0;
        }
        const int y = kBrush / 2 + band++ * kBrush;
        int lx = kStartX;
        for (int s = 0; s < kSteps; ++s) {
            const int px = kStartX + s * kSpacing;
            const float dx = static_cast<float>(px - lx);
            for (int i = std::max(std::min(px, lx) - kBrush / 2, 0);
                 i < std::min(std::max(px, lx) + kBrush / 2, side); ++i)
                for (int j = std::max(y - kBrush / 2, 0); j < std::min(y + kBrush / 2, side); ++j) {
                    const float t = dx > 0 ? std::clamp((i - lx) / dx, 0.f, 1.f) : 0.f;
                    if (std::abs(i - (lx + dx * t)) >= kBrush || std::abs(j - y) >= kBrush)
                        continue;
                    engine::Color& c = pixels[static_cast<size_t>(j) * side + i];
                    if (!(c == engine::Color::clear())) c = engine::Color::clear();
                }
            lx = px;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_RubBoxesBaseline)->Arg(256);

}  // namespace
