#pragma once

#include <memory>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Color.h"

namespace engine {

// Draws a sprite at its object's transform, tinted and optionally mirrored.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's box under the transform; a point at the object's position without a sprite.
    // Flipping mirrors the sprite about its pivot.
    Bounds bounds() const override;

    KW_REFLECT(SpriteRenderer, Renderer, sprite, color, flipX, flipY)
};

}  // namespace engine
