#include "engine/backend/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The quad as a copy of a texture rectangle: false when it is not one.
bool CopyQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Vector2 (&c)[4],
              const Vector2 (&t)[4], SDL_Color color) {
    Vector2 across = c[1] - c[0], down = c[3] - c[0];
    float w = across.magnitude(), h = down.magnitude();
    if (w < 0.5f || h < 0.5f) return true;  // too thin to show
    // A parallelogram with square corners: no shear, no perspective.
    if ((c[0] + across + down - c[2]).sqrMagnitude() > 0.25f) return false;
    if (std::fabs(Vector2::Dot(across, down)) > 1e-3f * w * h) return false;
    // The texture runs along the edges: u along the first, v along the second.
    const float eps = 1e-6f;
    if (std::fabs(t[1].y - t[0].y) > eps || std::fabs(t[3].x - t[0].x) > eps) return false;
    if (std::fabs(t[1].x - t[0].x) < eps || std::fabs(t[3].y - t[0].y) < eps) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    auto texel = [](float f, int size) { return static_cast<int>(std::lround(f * size)); };
    SDL_Rect src;
    src.x = texel(std::min(t[0].x, t[1].x), tw);
    src.y = texel(std::min(t[0].y, t[3].y), th);
    src.w = texel(std::max(t[0].x, t[1].x), tw) - src.x;
    src.h = texel(std::max(t[0].y, t[3].y), th) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;
    // Turned so that its top edge runs along the first edge; the second edge then runs down the
    // copy or up it.
    float angle = std::atan2(across.y, across.x);
    Vector2 downOfCopy{-std::sin(angle), std::cos(angle)};
    bool secondGoesDown = Vector2::Dot(down, downOfCopy) > 0;
    int flip = SDL_FLIP_NONE;
    if (t[1].x < t[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if ((t[3].y > t[0].y) != secondGoesDown) flip |= SDL_FLIP_VERTICAL;
    Vector2 centre = (c[1] + c[3]) * 0.5f;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    if (std::fabs(angle) < 1e-4f) {
        // Upright: its edges go to whole pixels, so neighbours that meet between two (the slices
        // of an image in a world-space canvas) share the edge instead of leaving a line between.
        // The renderer would cut the start and the size apart.
        const float left = std::round(dst.x), top = std::round(dst.y);
        dst = {left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
        if (dst.w <= 0 || dst.h <= 0) return true;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer, texture, &src, &dst, angle * Mathf::Rad2Deg, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

}  // namespace

SDL_Color GeometryBatch::ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int GeometryBatch::Add(Vector2 point, Vector2 uv, SDL_Color color) {
    vertices_.push_back({{point.x, point.y}, color, {uv.x, uv.y}});
    return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::Triangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void GeometryBatch::Fan(int first, int count) {
    if (count == 4) return Quad(first, first + 1, first + 2, first + 3);
    for (int i = 1; i + 1 < count; ++i) Triangle(first, first + i, first + i + 1);
}

void GeometryBatch::Quad(int a, int b, int c, int d) {
    const int corners[4] = {a, b, c, d};
    float x = 0, y = 0, u = 0, v = 0;
    int r = 0, g = 0, bl = 0, al = 0;
    for (int i : corners) {
        const SDL_Vertex& p = vertices_[i];
        x += p.position.x, y += p.position.y, u += p.tex_coord.x, v += p.tex_coord.y;
        r += p.color.r, g += p.color.g, bl += p.color.b, al += p.color.a;
    }
    auto avg = [](int sum) { return static_cast<Uint8>((sum + 2) / 4); };
    int centre = Add({x / 4, y / 4}, {u / 4, v / 4}, {avg(r), avg(g), avg(bl), avg(al)});
    for (int i = 0; i < 4; ++i) Triangle(centre, corners[i], corners[(i + 1) % 4]);
}

void GeometryBatch::DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture,
                             const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                             SDL_Color color) {
    if (texture && CopyQuad(renderer, texture, corners, uvs, color)) return;
    int first = Add(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) Add(corners[i], uvs[i], color);
    Quad(first, first + 1, first + 2, first + 3);
    Draw(renderer, texture);
}

void GeometryBatch::Draw(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    Clear();
}

}  // namespace engine
