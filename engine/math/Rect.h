/*
 * A rectangle kept as one corner and a signed size. The edge accessors put negative sizes in
 * order, and Contains, Overlaps, min and max rely on them, while position and size return the
 * stored values. Equality compares the stored fields exactly, so one area described from two
 * different corners is unequal.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle given by its minimum corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Swapped edges are kept as a negative size: 5 and 2 store x = 5 and width = -3, which xMin()
    // and xMax() read as 2 and 5.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Needs no sign check: x = 5 with width -3 still gives 3.5.
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Edges included; a negative size is read as the same rectangle the other way round.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Rectangles that only share an edge or a corner overlap.
        return o.xMin() <= xMax() && o.xMax() >= xMin() && o.yMin() <= yMax() && o.yMax() >= yMin();
    }
    constexpr bool operator==(const Rect& o) const = default;
};

}  // namespace engine
