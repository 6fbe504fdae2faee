/*
 * Quads turns a sprite's borders into four cut positions per axis, once in canvas units and once
 * as texture fractions, and pairs the cells of the two grids. Cut trims such a list to a rectangle
 * and interpolates the texture coordinates to match. Neither keeps state, so Cut can take the
 * result of Quads or of an earlier Cut.
 */
#include "engine/backend/sdl/NineSlice.h"

#include <algorithm>

namespace engine {

namespace {

// The two borders of one axis in canvas units, shrunk together to fit `length`.
void Fit(float& low, float& high, float length) {
    // The sum is taken before either border changes, so both get the same factor: 30 and 10 in a
    // length of 20 become 15 and 5.
    float both = low + high;
    if (both > length && both > 0) {
        low *= length / both;
        high *= length / both;
    }
}

}  // namespace

std::vector<NineSlice::Quad> NineSlice::Quads(const Rect& rect, const Sprite& sprite) {
    const SpriteBorder& b = sprite.border();
    float units = kCanvasPixelsPerUnit / sprite.pixelsPerUnit();
    float left = b.left * units, right = b.right * units;
    float bottom = b.bottom * units, top = b.top * units;
    Fit(left, right, rect.width);
    Fit(bottom, top, rect.height);
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};

    Rect uv = sprite.uvRect();
    float tw = static_cast<float>(sprite.texture()->width());
    float th = static_cast<float>(sprite.texture()->height());
    // These cuts use the borders in texels, untouched by Fit, so a squeezed border still shows its
    // whole strip of texture.
    const float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / th, uv.yMax() - b.top / th, uv.yMax()};

    std::vector<Quad> quads;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // A border of zero makes two neighbouring cuts equal, and its slices are skipped here.
            if (!(xs[col + 1] > xs[col] && ys[row + 1] > ys[row])) continue;
            quads.push_back({Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                             Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1])});
        }
    return quads;
}

std::vector<NineSlice::Quad> NineSlice::Cut(const std::vector<Quad>& quads, const Rect& keep) {
    std::vector<Quad> kept;
    for (const Quad& q : quads) {
        const Rect& p = q.position;
        float x0 = std::max(p.xMin(), keep.xMin()), x1 = std::min(p.xMax(), keep.xMax());
        float y0 = std::max(p.yMin(), keep.yMin()), y1 = std::min(p.yMax(), keep.yMax());
        // Passing this test also means the quad has a positive width and height, which u and v
        // divide by. A quad from 0 to 10 with u from 0 to 0.5, cut at 4, ends at u = 0.2.
        if (!(x1 > x0 && y1 > y0)) continue;
        // The texture runs linearly across each quad.
        auto u = [&](float x) { return q.uv.xMin() + (x - p.xMin()) / p.width * q.uv.width; };
        auto v = [&](float y) { return q.uv.yMin() + (y - p.yMin()) / p.height * q.uv.height; };
        kept.push_back({Rect::MinMax(x0, y0, x1, y1), Rect::MinMax(u(x0), v(y0), u(x1), v(y1))});
    }
    return kept;
}

}  // namespace engine
