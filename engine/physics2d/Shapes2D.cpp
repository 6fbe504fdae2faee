/*
 * Tests points and rays against shapes held as plain points. Both raycasts first check whether the
 * origin is already inside and answer distance 0; otherwise they solve for the nearest hit ahead
 * and compare it with maxDistance. The distance output is written only when the result is true, so
 * callers must not read it after a miss.
 */
#include "engine/physics2d/Shapes2D.h"

#include <cmath>

namespace engine {

namespace {

float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

bool OnSegment(const Vector2& a, const Vector2& b, const Vector2& p) {
    // A zero cross product puts p on the endless line through a and b; the bounds below then cut
    // that line to the segment, ends included.
    if (Cross(b - a, p - a) != 0) return false;
    return std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= p.y &&
           p.y <= std::fmax(a.y, b.y);
}

}  // namespace

bool Shapes2D::PolygonContains(std::span<const Vector2> pts, const Vector2& p) {
    size_t n = pts.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2& a = pts[i];
        const Vector2& b = pts[j];
        // Settled before the crossing count, which alone would put some edge points inside and
        // others outside.
        if (OnSegment(a, b, p)) return true;
        // Even-odd crossing of a ray towards +x.
        if ((a.y > p.y) != (b.y > p.y)) {
            // The two ends lie on different sides of p.y, so b.y - a.y cannot be zero here.
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

bool Shapes2D::PolygonRaycast(std::span<const Vector2> pts, const Vector2& o, const Vector2& d,
                              float maxDistance, float& distance) {
    if (pts.size() < 3) return false;
    if (PolygonContains(pts, o)) {
        distance = 0;
        return true;
    }
    bool found = false;
    float best = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vector2 a = pts[j], e = pts[i] - pts[j];
        float den = Cross(d, e);
        if (den == 0) continue;  // parallel: an edge along the ray is met at a vertex of another
        Vector2 ao = a - o;
        // Solves o + t*d = a + s*e: crossing with e removes s, crossing with d removes t. With o
        // (0,0), d (1,0), a (2,-1) and e (0,2), den is 2, t is 4/2 = 2 and s is 1/2, a hit at
        // mid-edge.
        float t = Cross(ao, e) / den;
        float s = Cross(ao, d) / den;
        if (t >= 0 && s >= 0 && s <= 1 && (!found || t < best)) {
            best = t;
            found = true;
        }
    }
    // The negated comparison also turns a NaN distance into a miss.
    if (!found || !(best <= maxDistance)) return false;
    distance = best;
    return true;
}

bool Shapes2D::CircleRaycast(const Vector2& c, float r, const Vector2& o, const Vector2& d,
                             float maxDistance, float& distance) {
    Vector2 oc = o - c;
    float cc = oc.sqrMagnitude() - r * r;
    if (cc <= 0) {
        distance = 0;
        return true;
    }
    float b = Vector2::Dot(oc, d);
    float disc = b * b - cc;
    // The origin is outside by now, so b > 0 means the ray leads away from the centre. With oc
    // (-5,0), r 3 and d (1,0), cc is 16, b is -5, disc is 9 and t is 5 - 3 = 2. The formula needs
    // d to have length 1.
    if (b > 0 || disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (!(t <= maxDistance)) return false;
    distance = t;
    return true;
}

}  // namespace engine
