#pragma once
// The part of a filled image's rectangle that its fill amount shows, as a triangle fan: every
// triangle is (points[0], points[i], points[i + 1]). Horizontal and vertical fills cut the
// rectangle from their origin edge; radial fills sweep from their origin around a centre (the
// rectangle's centre, the middle of the origin edge, or the origin corner).

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace engine {

class ImageFill {
public:
    // Empty when nothing is shown; the four corners when all of it is.
    static std::vector<Vector2> Fan(const Rect& rect, Image::FillMethod method, int origin,
                                    bool clockwise, float amount);
    // The whole rectangle: lower-left, lower-right, upper-right, upper-left.
    static std::vector<Vector2> Corners(const Rect& rect);
};

}  // namespace engine
