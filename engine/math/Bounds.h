/*
 * Keeps an axis-aligned box as a centre and a half size, and works out its corners, containment,
 * overlap and growth from those two. SetMinMax is what turns a pair of corners back into the
 * stored form; MinMax and both Encapsulate overloads go through it. It does not sort the corners,
 * so min must not exceed max on any axis, or Contains accepts no point.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its centre and its half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    // A default box is the single point at the origin, not an empty box, so growing it with
    // Encapsulate keeps the origin inside.
    constexpr Bounds() = default;
    // Takes the full size: a size of 4 is stored as extents of 2.
    constexpr Bounds(const Vector3& center_, const Vector3& size)
        : center(center_), extents(size * 0.5f) {}
    static Bounds MinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        // Extents come first because the centre is built from them: 2 and 6 give extents 2, then
        // centre 4.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Edges included.
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Touching boxes intersect.
    bool Intersects(const Bounds& o) const {
        Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return olo.x <= hi.x && ohi.x >= lo.x && olo.y <= hi.y && ohi.y >= lo.y && olo.z <= hi.z &&
               ohi.z >= lo.z;
    }
    // Grows the box to hold the point.
    void Encapsulate(const Vector3& p) {
        SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
    }
    void Encapsulate(const Bounds& o) {
        SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
    }
};

}  // namespace engine
