/*
 * A four-channel float colour with channel-wise arithmetic, tolerant comparison and blending. The
 * operators treat alpha like the other channels and clamp nothing, so sums, differences and
 * unclamped blends can leave 0..1. Lerp limits only t and leaves the blending to LerpUnclamped.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// RGBA in floats, normally 0..1.
struct Color {
    // A default colour is fully transparent black, while the constructor that takes channels makes
    // alpha 1 unless told otherwise.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Tints one colour by another: white leaves it unchanged, and two alphas of 0.5 give 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Equal when every channel is within 1e-5.
    bool operator==(const Color& o) const {
        return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f &&
               std::fabs(b - o.b) < 1e-5f && std::fabs(a - o.a) < 1e-5f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        // Alpha blends independently of the colour channels: 0.2 to 0.6 at t = 0.25 gives 0.3 in
        // whichever channel holds them.
        return x + (y - x) * t;
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
};

}  // namespace engine
