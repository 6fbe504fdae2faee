#include "engine/backend/sdl/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * Mathf::PI;

// Where the ray from `from` (inside the rectangle or on its edge) leaves the rectangle.
Vector2 Exit(const Rect& r, Vector2 from, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float t = std::numeric_limits<float>::infinity();
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - from.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - from.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - from.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - from.y) / dy);
    return {from.x + dx * t, from.y + dy * t};
}

struct Sweep {
    Vector2 centre;
    float start;  // radians, counter-clockwise from +x
    float total;  // the angle a full fill covers
};

// Origins count as the fill methods count them: edges bottom, right/left, top, left/right;
// corners bottom-left, top-left, top-right, bottom-right.
Sweep RadialSweep(const Rect& r, Image::FillMethod method, int origin, bool clockwise) {
    origin = ((origin % 4) + 4) % 4;
    const float quarter = Mathf::PI / 2;
    Vector2 c = r.center();
    if (method == Image::FillMethod::Radial360) {
        static constexpr float kStart[4] = {-1, 0, 1, 2};  // bottom, right, top, left
        return {c, kStart[origin] * quarter, kTwoPi};
    }
    float normal;  // pointing into the rectangle
    Vector2 centre;
    float half;
    if (method == Image::FillMethod::Radial180) {
        static constexpr float kNormal[4] = {1, 0, -1, 2};  // bottom, left, top, right
        const Vector2 kCentre[4] = {
            {c.x, r.yMin()}, {r.xMin(), c.y}, {c.x, r.yMax()}, {r.xMax(), c.y}};
        normal = kNormal[origin] * quarter;
        centre = kCentre[origin];
        half = quarter;
    } else {
        static constexpr float kDiagonal[4] = {0.5f, -0.5f, -1.5f, 1.5f};
        const Vector2 kCorner[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        normal = kDiagonal[origin] * quarter;
        centre = kCorner[origin];
        half = quarter / 2;
    }
    // Clockwise starts on the side counter-clockwise of the normal and turns towards the other.
    return {centre, clockwise ? normal + half : normal - half, 2 * half};
}

}  // namespace

std::vector<Vector2> ImageFill::Corners(const Rect& r) {
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
}

std::vector<Vector2> ImageFill::Fan(const Rect& r, Image::FillMethod method, int origin,
                                    bool clockwise, float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || r.width == 0 || r.height == 0) return {};
    if (amount >= 1) return Corners(r);
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    switch (method) {
        case Image::FillMethod::Horizontal:
            if (origin == 1)
                x0 = x1 - (x1 - x0) * amount;  // from the right
            else
                x1 = x0 + (x1 - x0) * amount;
            return Corners(Rect::MinMax(x0, y0, x1, y1));
        case Image::FillMethod::Vertical:
            if (origin == 1)
                y0 = y1 - (y1 - y0) * amount;  // from the top
            else
                y1 = y0 + (y1 - y0) * amount;
            return Corners(Rect::MinMax(x0, y0, x1, y1));
        default:
            break;
    }
    Sweep s = RadialSweep(r, method, origin, clockwise);
    float sweep = s.total * amount;
    float dir = clockwise ? -1.0f : 1.0f;
    // The corners the sweep passes, in the order it passes them.
    std::vector<std::pair<float, Vector2>> passed;
    for (Vector2 corner : Corners(r)) {
        Vector2 d = corner - s.centre;
        if (d.sqrMagnitude() < 1e-12f) continue;
        float along = std::fmod(dir * (std::atan2(d.y, d.x) - s.start), kTwoPi);
        if (along < 0) along += kTwoPi;
        if (along > 1e-4f && along < sweep - 1e-4f) passed.push_back({along, corner});
    }
    std::sort(passed.begin(), passed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> fan{s.centre, Exit(r, s.centre, s.start)};
    for (const auto& p : passed) fan.push_back(p.second);
    fan.push_back(Exit(r, s.centre, s.start + dir * sweep));
    return fan;
}

}  // namespace engine
