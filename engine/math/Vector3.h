/*
 * A 3D float vector with the arithmetic, products, blending and component-wise limits that the
 * boxes and rotations build on. Here y is up and z is forward. As with Vector2, equality is
 * tolerant and built on sqrMagnitude, and normalized returns zero when there is no usable
 * direction. The clamped blends limit t and pass it to their unclamped forms.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 does not turn into a Vector3 unnoticed; z is 0 unless given.
    constexpr explicit Vector3(const Vector2& v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Equal when closer than 1e-5, as the engine's vectors compare.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // The cutoff matches the tolerance of operator==, so a vector that has length but compares
        // equal to zero is not scaled up into a direction made of noise.
        return m > 1e-5f ? *this / m : zero();
    }

    static float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The order of the arguments sets the sign: right cross up is forward, and up cross right
        // is back. Parallel vectors give zero, which Quaternion::LookRotation uses to notice that
        // up lies along forward.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // Outside 0..1 this extrapolates: 2 to 6 at t = 1.5 gives 8. At t = 1 rounding may leave
        // the result slightly off b.
        return a + (b - a) * t;
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Turns the direction from a towards b by the fraction t of the angle between them while the
    // length goes linearly from |a| to |b|; t is clamped to 0..1. Opposite directions turn about
    // the z axis (counter-clockwise in the xy plane) unless they lie on it, then about y.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        // From (2, 0, 0) to (0, 4, 0) at t = 0.5 the result points 45 degrees up with length 3,
        // about (2.12, 2.12, 0).
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // With t outside 0..1 both the turn and the change of length carry on. From length 2 to length
    // 1, the length reaches 0 at t = 2 and is negative beyond, which reverses the direction.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Close enough means the exact target, so repeated calls settle on it. A negative maxDelta
        // moves away from the target, and the zero test covers that case when there is no distance
        // to divide by.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(const Vector3& a, const Vector3& b) {
        float den = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        // Without this, a zero vector would divide by zero below.
        if (den < 1e-15f) return 0.0f;
        // The clamp absorbs rounding that would put the cosine outside the domain of acos.
        return std::acos(Mathf::Clamp(Dot(a, b) / den, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give
        // (1, 2, 0). fmin and fmax ignore a NaN when the other value is a number.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
};

inline Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace engine
