/*
 * Answers bounds, point and ray queries for a box under a given pose. An axis-aligned pose takes a
 * short path on a centre and half size; other poses build the four corners and hand them to the
 * polygon helpers. Both paths must describe the same box, so a change to how size or offset is
 * used has to reach both.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <utility>

#include "engine/physics2d/Shapes2D.h"

namespace engine {

// Lists neighbouring corners one after another, as an outline needs. Size (4, 2) with offset (1,
// 0) gives (-1, -1), (3, -1), (3, 1), (-1, 1) before the pose is applied.
void BoxCollider2D::Corners(const Pose2D& pose, Vector2 out[4]) const {
    const Vector2 h = size.value() * 0.5f, o = offset;
    out[0] = pose.Apply(o + Vector2(-h.x, -h.y));
    out[1] = pose.Apply(o + Vector2(h.x, -h.y));
    out[2] = pose.Apply(o + Vector2(h.x, h.y));
    out[3] = pose.Apply(o + Vector2(-h.x, h.y));
}

Bounds BoxCollider2D::ShapeBounds(const Pose2D& pose) const {
    Bounds b;
    if (pose.axisAligned) {
        Vector2 c, h;
        AlignedBox(pose.origin, {pose.ax.x, pose.ay.y}, c, h);
        b.center = Vector3(c);
        b.extents = Vector3(h);
        return b;
    }
    Vector2 c[4];
    Corners(pose, c);
    // Starting from a real corner keeps the origin out of the bounds unless the box reaches it.
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    b.SetMinMax(Vector3(lo), Vector3(hi));
    return b;
}

bool BoxCollider2D::ShapeContains(const Pose2D& pose, const Vector2& p) const {
    if (pose.axisAligned) return AlignedContains(pose.origin, {pose.ax.x, pose.ay.y}, p);
    Vector2 c[4];
    Corners(pose, c);
    return Shapes2D::PolygonContains(c, p);
}

bool BoxCollider2D::ShapeRaycast(const Pose2D& pose, const Vector2& o, const Vector2& d,
                                 float maxDistance, float& distance) const {
    if (!pose.axisAligned) {
        Vector2 c[4];
        Corners(pose, c);
        return Shapes2D::PolygonRaycast(c, o, d, maxDistance, distance);
    }
    Vector2 c, h;
    AlignedBox(pose.origin, {pose.ax.x, pose.ay.y}, c, h);
    // Slabs: the ray is inside the box between the latest entry and the earliest exit.
    const float oc[2] = {o.x, o.y}, dc[2] = {d.x, d.y};
    const float lo[2] = {c.x - h.x, c.y - h.y}, hi[2] = {c.x + h.x, c.y + h.y};
    // Starting at 0 makes a ray that begins inside the box hit at distance 0, and starting the
    // exit at maxDistance rejects boxes farther away.
    float tEnter = 0, tExit = maxDistance;
    for (int a = 0; a < 2; ++a) {
        // A ray parallel to this pair of edges never crosses them, so its origin must already lie
        // between them; skipping the axis also avoids dividing by zero.
        if (dc[a] == 0) {
            if (oc[a] < lo[a] || oc[a] > hi[a]) return false;
            continue;
        }
        float t0 = (lo[a] - oc[a]) / dc[a], t1 = (hi[a] - oc[a]) / dc[a];
        // A ray heading in the negative direction meets the high edge first.
        if (t0 > t1) std::swap(t0, t1);
        tEnter = std::fmax(tEnter, t0);
        tExit = std::fmin(tExit, t1);
        if (tEnter > tExit) return false;
    }
    // Measured in lengths of d, so it is a true distance only for a unit direction. A box spanning
    // 2 to 4 on x, met from 0 along +x, gives 2.
    distance = tEnter;
    return true;
}

}  // namespace engine
