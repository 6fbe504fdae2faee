/*
 * Paints a sprite's texture toward its finished colours, texel by texel. Prepare must come first,
 * as it makes texture_ and the colour arrays the other methods work on. A world point mapped by
 * TexelAt is what Step expects; Step gets the box to visit from Boundaries, has TrySetColor paint
 * it and uploads the result. colors_ mirrors texture_, so a change to one has to reach the other.
 * lastPos_ ties the steps together as the start of the next swept segment.
 */
#include "game/interaction/EraserBrush.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Flow::Interaction {

bool EraserBrush::SameColor(const engine::Color& a, const engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    // With three channels equal, the fourth may differ by just under 1e-5. One 8-bit level, 1/255,
    // squares to about 1.5e-5 and so counts as a different colour.
    return r * r + g * g + bl * bl + al * al < 1e-10f;
}

std::shared_ptr<engine::Sprite> EraserBrush::Prepare(const engine::Sprite& shown, bool restore,
                                                     const engine::Color& deleteColor,
                                                     const engine::Color& restoreColor,
                                                     const std::string& owner) {
    const engine::Texture2D& source = *shown.texture();
    const engine::Rect& rect = shown.rect();
    // Checked before any member changes, so a refused sprite leaves the brush as it was.
    if (rect.xMin() != 0 || rect.yMin() != 0 || rect.width != source.width() ||
        rect.height != source.height())
        throw std::invalid_argument("The erasable sprite of " + owner +
                                    " does not cover its whole texture " + source.name);
    auto copy = std::make_shared<engine::Texture2D>(source.width(), source.height());
    copy->name = source.name + " (erasable)";
    copy->filterMode = engine::FilterMode::Bilinear;
    copy->wrapMode = engine::TextureWrapMode::Clamp;
    colors_ = source.GetPixels();
    // Copied before the fill below, because restore mode takes each texel's goal from this array.
    initial_ = colors_;
    restore_ = restore;
    deleteColor_ = deleteColor;
    expected_ = restore ? restoreColor : deleteColor;
    if (restore) std::fill(colors_.begin(), colors_.end(), deleteColor);
    copy->SetPixels(colors_);
    copy->Apply(false);
    texture_ = copy;
    return engine::Sprite::Create(copy, rect, {0.5f, 0.5f}, shown.pixelsPerUnit());
}

std::optional<engine::Vector2Int> EraserBrush::TexelAt(engine::Vector2 b,
                                                       const engine::Bounds& area,
                                                       const std::string& owner) {
    const engine::Vector3 extent = area.size();
    // The negated comparisons also catch a NaN extent, ahead of the divisions below.
    if (!(extent.x > 0) || !(extent.y > 0)) {
        // Nothing to lay the picture onto; a level with such an area is wrong, said once.
        if (!warned_)
            engine::Log::Warning("The erasable area of " + owner +
                                 " has no width or height; nothing is erased");
        warned_ = true;
        return std::nullopt;
    }
    const engine::Vector3 lo = area.min();
    // With an area from x = -2 to 2 and a texture 100 wide, x = 1 gives 3 * 100 / 4 = 75. Points
    // outside the area are not refused here; Boundaries clamps the box they lead to.
    return engine::Vector2Int(static_cast<int>((b.x - lo.x) * texture_->width() / extent.x),
                              static_cast<int>((b.y - lo.y) * texture_->height() / extent.y));
}

engine::TexelRect EraserBrush::Boundaries(engine::Vector2Int p, const BrushShape& shape,
                                          bool stroke) const {
    const engine::Vector2Int l = stroke ? lastPos_ : p;
    int hx = shape.radius, hy = shape.radius;
    if (shape.rectangle) {
        hx = static_cast<int>(shape.rectangleSize.x * 0.5f);
        hy = static_cast<int>(shape.rectangleSize.y * 0.5f);
    }
    const int reach = !shape.rectangle && shape.radius == 0 ? 1 : 0;
    const int W = texture_->width(), H = texture_->height();
    // A stroke from x = 10 to 20 with radius 3 visits columns 7 to 22, the end 23 being exclusive.
    // Clamping both ends leaves a box wholly off the texture with no width or height, so nothing
    // outside colors_ is indexed.
    const int x0 = std::clamp(std::min(p.x, l.x) - hx, 0, W);
    const int x1 = std::clamp(std::max(p.x, l.x) + hx + reach, 0, W);
    const int y0 = std::clamp(std::min(p.y, l.y) - hy, 0, H);
    const int y1 = std::clamp(std::max(p.y, l.y) + hy + reach, 0, H);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool EraserBrush::TrySetColor(const engine::TexelRect& box, engine::Vector2Int p,
                              const BrushShape& shape, bool stroke) {
    if (box.empty()) return false;
    const engine::Vector2Int l = stroke ? lastPos_ : p;
    const float dx = static_cast<float>(p.x - l.x), dy = static_cast<float>(p.y - l.y);
    const float length2 = dx * dx + dy * dy;
    // Within a stroke two equal texels make no segment and no nearest point: the circle covers
    // nothing, the rectangle its whole box.
    const bool still = stroke && length2 == 0;
    if (still && !shape.rectangle) return false;
    const float radius2 = static_cast<float>(shape.radius) * static_cast<float>(shape.radius);
    const int W = texture_->width();
    const float total = static_cast<float>(colors_.size());
    // The bounds start inverted, so the first painted texel sets all four and x1 < x0 still holds
    // when nothing was painted.
    int x0 = box.x + box.width, y0 = box.y + box.height, x1 = box.x - 1, y1 = box.y - 1;
    for (int i = box.x; i < box.x + box.width; ++i) {
        for (int j = box.y; j < box.y + box.height; ++j) {
            if (!still) {
                float cx = static_cast<float>(p.x), cy = static_cast<float>(p.y);
                if (stroke) {
                    // Finds the nearest point of the segment. From (0,0) to (10,0), texel (4,2)
                    // has t = 40 / 100 = 0.4 and nearest point (4,0); its squared distance is 4,
                    // so radius 2 covers it. The clamp rounds off the segment's ends, and length2
                    // is not zero here because a still stroke skips this block.
                    const float t =
                        std::clamp(((i - l.x) * dx + (j - l.y) * dy) / length2, 0.0f, 1.0f);
                    cx = l.x + dx * t;
                    cy = l.y + dy * t;
                }
                const float ex = i - cx, ey = j - cy;
                const bool inside = shape.rectangle ? std::abs(ex) < shape.rectangleSize.x &&
                                                          std::abs(ey) < shape.rectangleSize.y
                                                    : ex * ex + ey * ey <= radius2;
                if (!inside) continue;
            }
            const size_t k = static_cast<size_t>(j) * W + i;
            const engine::Color& goal = restore_ ? initial_[k] : expected_;
            // A texel already at its goal is not counted, including one that matched from the
            // start, so share_ can end below 1 on a finished picture.
            if (SameColor(colors_[k], goal)) continue;
            colors_[k] = goal;
            ++count_;
            share_ = static_cast<float>(count_) / total;
            x0 = std::min(x0, i);
            x1 = std::max(x1, i);
            y0 = std::min(y0, j);
            y1 = std::max(y1, j);
        }
    }
    if (x1 < x0) return false;
    // The bounds are inclusive, hence the + 1: x0 = 7 and x1 = 9 make a width of 3.
    texture_->SetPixels({x0, y0, x1 - x0 + 1, y1 - y0 + 1}, colors_);
    return true;
}

bool EraserBrush::Step(engine::Vector2Int p, const BrushShape& shape, bool stroke) {
    if (!stroke) lastPos_ = p;
    const bool changed = TrySetColor(Boundaries(p, shape, stroke), p, shape, stroke);
    // Must follow the painting, since Boundaries and TrySetColor read the old value as the
    // segment's start. It moves on even when nothing changed, so the next segment begins here.
    lastPos_ = p;
    if (changed) texture_->Apply(false);
    return changed;
}

// Later strokes find each texel at its goal and change nothing. count_ and share_ stay at what the
// strokes had reached.
void EraserBrush::Fill() {
    if (restore_)
        colors_ = initial_;
    else
        std::fill(colors_.begin(), colors_.end(), deleteColor_);
    texture_->SetPixels(colors_);
    texture_->Apply(false);
}

}  // namespace Flow::Interaction
