#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

namespace Flow::Interaction {

// The brush an eraser paints with: a circle of `radius` texels, or a rectangle of
// `rectangleSize` texels.
struct BrushShape {
    bool rectangle = false;
    int radius = 0;
    engine::Vector2 rectangleSize;
};

// What the erasing gestures share: a private copy of a sprite's texture, the current colours
// kept beside it (so no texel is read back), and the brush steps swept along a finger's stroke.
// Each step visits only the box around its segment, counts each texel at most once (once it holds
// its target it is never changed again) and hands over to the renderer only the rectangle it
// changed, so its cost follows the brush and not the picture.
class EraserBrush {
public:
    // Colours are equal when their summed squared channel differences are below 1e-10.
    static bool SameColor(const engine::Color& a, const engine::Color& b);

    // Makes the copy of `shown`'s texture and the sprite over it. Restore mode starts every texel
    // at `deleteColor` and paints each texel's own colour back; erase mode paints `deleteColor`.
    // A sprite that does not cover its whole texture would map the finger onto the wrong texels:
    // std::invalid_argument naming `owner`.
    std::shared_ptr<engine::Sprite> Prepare(const engine::Sprite& shown, bool restore,
                                            const engine::Color& deleteColor,
                                            const engine::Color& restoreColor,
                                            const std::string& owner);

    // The texel under world point `b` of an area laid over the whole texture (truncated toward
    // zero; a point on the far edge gives W or H). An area without width or height maps nothing:
    // none, said once in the log.
    std::optional<engine::Vector2Int> TexelAt(engine::Vector2 b, const engine::Bounds& area,
                                              const std::string& owner);

    // The box of a step to `p` from the last one (from `p` itself on a stroke's first step):
    // start inclusive, end exclusive, clamped to the texture. A circle of radius 0 keeps the
    // texels of its segment, which an exclusive end of the same value would leave out.
    engine::TexelRect Boundaries(engine::Vector2Int p, const BrushShape& shape, bool stroke) const;
    // Paints the texels of `box` the brush covers; writes what changed into the texture (not
    // uploaded) and returns whether anything did.
    bool TrySetColor(const engine::TexelRect& box, engine::Vector2Int p, const BrushShape& shape,
                     bool stroke);
    // One step of a stroke: the box, the paint, the step's texel kept for the next, and an upload
    // of the changed rectangle when anything changed. Returns whether anything changed.
    bool Step(engine::Vector2Int p, const BrushShape& shape, bool stroke);
    // Every texel at its finished colour, uploaded.
    void Fill();

    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    const std::vector<engine::Color>& colors() const { return colors_; }
    engine::Vector2Int lastPos() const { return lastPos_; }
    int count() const { return count_; }
    float share() const { return share_; }

private:
    std::shared_ptr<engine::Texture2D> texture_;
    std::vector<engine::Color> colors_;
    std::vector<engine::Color> initial_;
    engine::Color deleteColor_;
    engine::Color expected_;
    bool restore_ = false;
    engine::Vector2Int lastPos_;
    int count_ = 0;
    float share_ = 0;
    bool warned_ = false;
};

}  // namespace Flow::Interaction
