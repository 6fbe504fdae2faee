/*
 * Builds sprites that are checked once, in Create, and derives their world box and texture
 * coordinates. The constructor is private and the checked fields have no setters, so size() can
 * divide by the pixels per unit and uvRect() can use the texture without testing them again.
 */
#include "engine/graphics/Sprite.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit,
                                       const SpriteBorder& border) {
    if (!texture) throw std::invalid_argument("Sprite::Create needs a texture");
    // Written as a negated comparison so that NaN is rejected too; `<= 0` would let it through.
    if (!(pixelsPerUnit > 0))
        throw std::invalid_argument("Sprite::Create: pixels per unit must be positive");
    if (!(rect.width > 0 && rect.height > 0) || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > static_cast<float>(texture->width()) ||
        rect.y + rect.height > static_cast<float>(texture->height()))
        throw std::invalid_argument("Sprite::Create: the rectangle must lie inside texture '" +
                                    texture->name + "'");
    const SpriteBorder& b = border;
    if (!(b.left >= 0 && b.bottom >= 0 && b.right >= 0 && b.top >= 0))
        throw std::invalid_argument("Sprite::Create: the border must not be negative");
    if (b.left + b.right > rect.width || b.bottom + b.top > rect.height)
        throw std::invalid_argument("Sprite::Create: the border is larger than the rectangle");
    // Uses new because std::make_shared cannot reach the private constructor.
    std::shared_ptr<Sprite> s(new Sprite());
    // The name is read before the next line moves the pointer away.
    s->name = texture->name;
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    return s;
}

Bounds Sprite::bounds() const {
    Vector2 sz = size();
    // The offset from pivot to centre. A 200 × 100 texel rectangle at 100 pixels per unit is 2 × 1
    // units; pivot (0, 0) puts the centre at (1, 0.5), and pivot (0.5, 0.5) at the origin.
    Vector2 centre = Vector2::Scale(Vector2(0.5f, 0.5f) - pivot_, sz);
    return Bounds(Vector3(centre), Vector3(sz));
}

Rect Sprite::uvRect() const {
    float w = static_cast<float>(texture_->width());
    float h = static_cast<float>(texture_->height());
    // In a texture 256 wide, x 64 and width 32 become 0.25 and 0.125.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
