/*
 * The longer rotation routines: reading Euler angles back, measuring and limiting turns, blending,
 * and building a rotation from a direction. Quaternions are normalized on the way in, and one of
 * almost no length counts as the identity. RotateTowards measures with Angle and then moves with
 * SlerpUnclamped, which Slerp also uses after clamping t.
 */
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Brings an angle into 0..360, with 360 itself excluded. fmod keeps the sign, so -90 needs the
// added turn to become 270. Values within 1e-4 of a full turn become 0, so rounding noise just
// below zero does not read as almost 360.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    constexpr float kRad2Deg = 180.0f / 3.14159265358979f;
    Quaternion q = normalized();
    // Rotation matrix terms for q = Ry * Rx * Rz.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: put everything in Y.
        ex = std::copysign(90.0f, sinX);
        // With X at a right angle, Y and Z turn about the same line and only their combination can
        // be recovered. Taking Z as 0 leaves the cosine and the negated sine of Y in the first
        // matrix column, which atan2 reads here.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             kRad2Deg;
        ez = 0;
    } else {
        // The branch above took every sine of magnitude 0.99999 or more (about 89.74 degrees), so
        // rounding cannot push asin out of its domain here.
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             kRad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as one rotation. The dot product is the cosine of
    // half the angle: 0.7071 gives 45 degrees, doubled to 90.
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // Also catches a dot product rounded above 1, for which acos would return NaN.
    if (d >= 1.0f - 1e-7f) return 0.0f;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion qa = a.normalized();
    Quaternion qb = b.normalized();
    float d = Dot(qa, qb);
    // q and -q are the same rotation: pick the sign that makes the way short.
    if (d < 0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    float wa, wb;
    // For nearly equal rotations the sine below approaches zero, so plain linear weights replace
    // the division; the final normalize restores unit length.
    if (d > 0.9999f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float angle = std::acos(d);
        float s = std::sin(angle);
        // For rotations 90 degrees apart the angle here is 45 degrees, and t = 0.5 gives both ends
        // the weight 0.3827 / 0.7071, about 0.541.
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    Quaternion r{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                 qa.w * wa + qb.w * wb};
    return r.normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    float angle = Angle(from, to);
    // The zero test protects the division below when maxDegrees is negative. With 90 degrees to go
    // and a limit of 30, the blend runs at t = 1/3.
    if (angle <= maxDegrees || angle == 0.0f) return to.normalized();
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) {
        // Up along forward: any perpendicular will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f)
                .normalized();
    }
    // Rebuilt from the other two axes, so the three are perpendicular even when the given up was
    // not square to forward.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch below solves first for a component that is not small, with s as four times that
    // component, so the divisions stay well conditioned. Looking along -z with y up gives a trace
    // of -1 and m11 = 1, so the third branch runs with s = 4 and y = 1.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace engine
