/*
 * Turns a path's points into a polyline that begins at a given start. Sample() treats that start
 * as the first point, then adds straight, Catmull-Rom or Bezier pieces according to the kind. A
 * path without points yields the start alone, so the result is not empty.
 */
#include "engine/tween/Path.h"

#include <algorithm>

namespace engine {
namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the slopes there.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 Bezier(const Vector3& a, const Vector3& c1, const Vector3& c2, const Vector3& b, float t) {
    float u = 1.0f - t;
    return a * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + b * (t * t * t);
}

}  // namespace

Path::Path(std::vector<Vector3> points, PathKind kind, int subdivisions)
    : points_(std::move(points)), kind_(kind), subdivisions_(std::max(1, subdivisions)) {}

void Path::Sample(const Vector3& start, std::vector<Vector3>& out) const {
    // The start must not refer into `out`, which is emptied before it is read.
    out.clear();
    out.push_back(start);
    const int n = static_cast<int>(points_.size());
    const int steps = subdivisions_;
    switch (kind_) {
        case PathKind::Linear:
            out.insert(out.end(), points_.begin(), points_.end());
            break;
        case PathKind::CatmullRom: {
            // The way through start, p0, p1, ...; the ends repeat themselves as outer controls.
            auto at = [&](int i) {
                i = std::clamp(i, 0, n);
                return i == 0 ? start : points_[i - 1];
            };
            for (int seg = 0; seg < n; ++seg) {
                for (int s = 1; s <= steps; ++s) {
                    float t = static_cast<float>(s) / static_cast<float>(steps);
                    // The last step takes the point itself, so that rounding cannot move the curve
                    // off it.
                    out.push_back(
                        s == steps ? at(seg + 1)
                                   : CatmullRom(at(seg - 1), at(seg), at(seg + 1), at(seg + 2), t));
                }
            }
            break;
        }
        case PathKind::CubicBezier: {
            int i = 0;
            for (; i + 3 <= n; i += 3) {
                // A copy, since push_back below may move the vector's storage.
                Vector3 from = out.back();
                for (int s = 1; s <= steps; ++s) {
                    float t = static_cast<float>(s) / static_cast<float>(steps);
                    out.push_back(
                        s == steps ? points_[i + 2]
                                   : Bezier(from, points_[i], points_[i + 1], points_[i + 2], t));
                }
            }
            // Of five points, the first three make one curve and the other two follow as straight
            // lines.
            out.insert(out.end(), points_.begin() + i, points_.end());
            break;
        }
    }
}

}  // namespace engine
