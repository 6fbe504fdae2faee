/*
 * An integer pair with exact equality, unlike the tolerant Vector2, and conversions to and from
 * it.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }

    constexpr Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(const Vector2Int& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2Int& o) const = default;

    // A float holds whole numbers exactly up to 16777216; beyond that the result may be rounded.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // Each component rounded half to even.
    static Vector2Int Round(const Vector2& v) {
        // (2.5, 3.5) becomes (2, 4). Rounded components must fit in an int.
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
};

}  // namespace engine
