#pragma once
// A sliced image as up to nine quads: the corners kept at their border size, the edges stretched
// along their length, the centre stretched both ways. A rectangle narrower or lower than its two
// borders shrinks those borders in proportion, so the corners meet rather than overlap.

#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/math/Rect.h"

namespace engine {

class NineSlice {
public:
    // Canvas units a border texel of a sprite of this many pixels per unit covers one of.
    static constexpr float kCanvasPixelsPerUnit = 100;

    struct Quad {
        Rect position;  // in the image's rectangle space
        Rect uv;        // as fractions of the texture, rows from the bottom
    };

    // Bottom row first, each row from the left; slices of no size are left out.
    static std::vector<Quad> Quads(const Rect& rect, const Sprite& sprite);
    // The parts of the quads inside `keep`, their texture cut in step; quads outside it go. A
    // bar filled along one axis is its nine slices cut at the fill, so its rounded ends stay
    // round however long the bar is.
    static std::vector<Quad> Cut(const std::vector<Quad>& quads, const Rect& keep);
};

}  // namespace engine
