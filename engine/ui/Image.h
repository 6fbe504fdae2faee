#pragma once
// A sprite drawn in its rectangle, tinted by the colour; a filled image shows only the fill
// amount's share of it.

#include <memory>

#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // The edge or corner the fill starts from, counted as the fill method counts them.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The shown share of a filled image, kept within 0..1; not a number counts as 0.
    float GetFillAmount() const;
    void SetFillAmount(float amount);
    // Colour alpha, keeping the colour.
    void SetAlpha(float alpha) { color.a = alpha; }

    static const TypeInfo& KwStaticType();

private:
    float fillAmount_ = 1;
};

ENGINE_ENUM_NAMES(Image::Type, Simple, Sliced, Tiled, Filled)
ENGINE_ENUM_NAMES(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

}  // namespace engine
