#pragma once
// Scalar helpers in single precision, shared by the vector types, tweens and game code.

#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = INFINITY;

    static constexpr float Clamp(float v, float lo, float hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Lerp(float a, float b, float t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }
    // Where v lies between a and b, clamped to 0..1; 0 when a and b are equal.
    static constexpr float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }

    // Equal within a millionth of the larger magnitude. Near zero the floor is a few of the
    // smallest floats, so a tiny nonzero value is still told from zero.
    static bool Approximately(float a, float b) {
        // Equal first: where denormals flush to zero the tolerance below may be zero.
        if (a == b) return true;
        float scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) <
               std::fmax(1e-6f * scale, 8 * std::numeric_limits<float>::denorm_min());
    }

    // Moves current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + std::copysign(maxDelta, target - current);
    }

    // t wrapped into 0..length (length > 0).
    static float Repeat(float t, float length) {
        float r = t - std::floor(t / length) * length;
        return Clamp(r, 0.0f, length);
    }
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length) {
        float r = Repeat(t, length * 2.0f);
        return length - std::fabs(r - length);
    }

    // Nearest whole number; a value exactly half-way goes to the even neighbour.
    static float Round(float v) {
        float lower = std::floor(v);
        float diff = v - lower;
        if (diff > 0.5f) return lower + 1.0f;
        if (diff < 0.5f) return lower;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

    // Shortest signed difference from one angle to another, in degrees, in -180..180.
    static float DeltaAngle(float from, float to) {
        float d = Repeat(to - from, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
};

}  // namespace engine
