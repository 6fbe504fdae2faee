// Upright textured quads drawn as copies: neighbours that meet between two pixels, as the slices
// of a sliced image in a world-space canvas do, leave no line of the background between them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/GeometryBatch.h"

namespace {

using engine::GeometryBatch;
using engine::Vector2;

TEST(GeometryBatchTest, UprightCopiesMeetingBetweenPixelsLeaveNoGap) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* red =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
    const Uint32 texels[16] = {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu,
                               0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu,
                               0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu,
                               0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};
    SDL_UpdateTexture(red, nullptr, texels, 16);
    GeometryBatch batch;
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Three strips side by side, their shared edges at 10.9, 30.4 and 41.7.
    const float edges[] = {3.6f, 10.9f, 30.4f, 41.7f, 60.2f};
    for (int i = 0; i + 1 < 5; ++i) {
        const Vector2 corners[4] = {
            {edges[i], 2.3f}, {edges[i + 1], 2.3f}, {edges[i + 1], 13.6f}, {edges[i], 13.6f}};
        batch.DrawQuad(renderer, red, corners, uvs, {255, 255, 255, 255});
    }
    SDL_RenderPresent(renderer);
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    for (int x = 5; x <= 58; ++x) {
        const Uint8* p = pixels + 8 * surface->pitch + x * 4;
        EXPECT_TRUE(p[0] == 255 && p[2] == 0)
            << "x " << x << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
    SDL_DestroyTexture(red);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
