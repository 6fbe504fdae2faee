#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float la = a.magnitude();
    float lb = b.magnitude();
    // Without a direction at one end there is nothing to turn: move in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 ua = a / la;
    Vector3 ub = b / lb;
    float cosAngle = Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    float length = la + (lb - la) * t;
    Vector3 dir;
    if (angle < 1e-4f) {
        dir = LerpUnclamped(ua, ub, t).normalized();
        if (dir == zero()) dir = ua;
    } else if (Mathf::PI - angle < 1e-4f) {
        // Opposite: any plane through the two will do; take the one holding the z axis.
        Vector3 axis = forward() - ua * Dot(ua, forward());
        if (axis.sqrMagnitude() < 1e-8f) axis = up() - ua * Dot(ua, up());
        axis = axis.normalized();
        float phi = angle * t;
        dir = ua * std::cos(phi) + Cross(axis, ua) * std::sin(phi);
    } else {
        float s = std::sin(angle);
        dir = ua * (std::sin((1.0f - t) * angle) / s) + ub * (std::sin(t * angle) / s);
    }
    return dir * length;
}

}  // namespace engine
