#pragma once
// Where a 2D shape lies: its object's world transform flattened onto the xy plane, as an origin and
// the world images of the local x and y axes (scale included).

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Pose2D {
    Vector2 origin;
    float z = 0;
    Vector2 ax{1, 0};
    Vector2 ay{0, 1};
    // No rotation: ax lies on x and ay on y, so boxes stay axis-aligned.
    bool axisAligned = true;

    Vector2 Apply(const Vector2& local) const { return origin + ax * local.x + ay * local.y; }

    static Pose2D Of(const Transform& t) {
        Pose2D p;
        bool root = t.parent() == nullptr;
        Vector3 pos = root ? t.localPosition() : t.position();
        Quaternion rot = root ? t.localRotation() : t.rotation();
        Vector3 scale = root ? t.localScale() : t.lossyScale();
        p.origin = pos.xy();
        p.z = pos.z;
        if (rot.x == 0 && rot.y == 0 && rot.z == 0) {
            p.ax = {scale.x, 0};
            p.ay = {0, scale.y};
        } else {
            p.ax = (rot * Vector3(scale.x, 0, 0)).xy();
            p.ay = (rot * Vector3(0, scale.y, 0)).xy();
            p.axisAligned = p.ax.y == 0 && p.ay.x == 0;
        }
        return p;
    }
};

}  // namespace engine
