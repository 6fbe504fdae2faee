// An eraser stroke costs what its brush visits, not the picture: 30 steps 4 pixels apart with a
// brush of radius 16 on a 2048 x 2048 picture against the same stroke on 256 x 256, and against
// visiting the same brush boxes in a plain array.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/core/ServiceLocator.h"
#include "game/interaction/DeleteSpriteScrollRect.h"
#include "game/services/IAudioService.h"
// The tests' silent audio service: the stroke's sound goes nowhere.
#include "../../tests/support/SilentAudio.h"

namespace {

constexpr int kSteps = 30;
constexpr int kSpacing = 4;
constexpr int kRadius = 16;
constexpr int kStartX = 64;
constexpr int kStartY = 128;

// One world unit is 100 pixels of the picture; the erasable area starts at the origin.
void BM_EraserStroke(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    engine::Engine engine;
    static const bool silent = [] {
        ServiceLocator::Registry<IAudioService>(std::make_shared<SilentAudio>());
        return true;
    }();
    benchmark::DoNotOptimize(silent);
    auto picture = std::make_shared<engine::Texture2D>(side, side);
    picture->SetPixels(
        std::vector<engine::Color>(static_cast<size_t>(side) * side, engine::Color::white()));
    picture->Apply();
    auto* go = engine::GameObject::Create("Picture");
    const float units = side / 100.0f;
    go->transform()->SetPosition({units / 2, units / 2, 0});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Create(
        picture, engine::Rect(0, 0, static_cast<float>(side), static_cast<float>(side)),
        {0.5f, 0.5f}, 100);
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->size = {units, units};
    auto* eraser = go->AddComponent<Flow::Interaction::DeleteSpriteScrollRect>();
    eraser->graphic = renderer;
    eraser->deleteCollider2D = area;
    eraser->draggableArea = area;
    eraser->size = kRadius;
    eraser->expectedPercentage = 2;
    engine::CancellationTokenSource source;
    eraser->Init(source.Token()).GetResult();
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            eraser->StrokeAt({(kStartX + 0.5f + i * kSpacing) / 100, (kStartY + 0.5f) / 100});
        eraser->EndStroke();
    }
    benchmark::DoNotOptimize(eraser->NumberPixelDeleted());
}
BENCHMARK(BM_EraserStroke)->Arg(256)->Arg(2048);

// The same boxes and the same brush test over a plain array, without a texture.
void BM_BrushBoxesBaseline(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<engine::Color> pixels(static_cast<size_t>(side) * side, engine::Color::white());
    const float r2 = static_cast<float>(kRadius * kRadius);
    for (auto _ : state) {
        int lx = kStartX, ly = kStartY;
        for (int s = 0; s < kSteps; ++s) {
            const int px = kStartX + s * kSpacing, py = kStartY;
            const float dx = static_cast<float>(px - lx), dy = static_cast<float>(py - ly);
            const float len2 = dx * dx + dy * dy;
            for (int i = std::max(std::min(px, lx) - kRadius, 0);
                 i < std::min(std::max(px, lx) + kRadius, side); ++i)
                for (int j = std::max(std::min(py, ly) - kRadius, 0);
                     j < std::min(std::max(py, ly) + kRadius, side); ++j) {
                    float t = len2 > 0
                                  ? std::clamp(((i - lx) * dx + (j - ly) * dy) / len2, 0.f, 1.f)
                                  : 0.f;
                    const float ex = i - (lx + dx * t), ey = j - (ly + dy * t);
                    if (ex * ex + ey * ey > r2) continue;
                    engine::Color& c = pixels[static_cast<size_t>(j) * side + i];
                    if (!(c == engine::Color::clear())) c = engine::Color::clear();
                }
            lx = px;
            ly = py;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_BrushBoxesBaseline)->Arg(256);

}  // namespace
