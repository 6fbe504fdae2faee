#pragma once
// A rectangle of a texture shown in the world: its size in world units is the rectangle's size in
// texels divided by the pixels per unit, placed around its pivot.

#include <memory>
#include <string>

#include "engine/graphics/Texture2D.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// Texels at each side of a sprite's rectangle that a sliced image keeps unstretched: its
// corners and edges. All zero for a sprite that is not sliced.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool isZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    // `rect` in texels, inside the texture; `pivot` as a fraction of the rectangle ((0.5, 0.5) is
    // its centre). Throws std::invalid_argument for a missing texture, a rectangle that is empty
    // or leaves the texture, a pixels-per-unit that is not positive, or a border that is negative
    // or wider or taller than the rectangle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot, float pixelsPerUnit = 100.0f,
                                          const SpriteBorder& border = {});

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // Fraction of the rectangle.
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // In texels of the rectangle.
    const SpriteBorder& border() const { return border_; }
    // World units, unscaled.
    Vector2 size() const { return rect_.size() / pixelsPerUnit_; }
    // In the sprite's own space: the pivot is the origin; z extent 0.
    Bounds bounds() const;
    // The rectangle as a fraction of the texture, for drawing.
    Rect uvRect() const;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
};

}  // namespace engine
