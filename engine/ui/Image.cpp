#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Image::GetFillAmount() const {
    return std::clamp(fillAmount_, 0.0f, 1.0f);
}

// Not a number reads as empty: a share computed from nothing must not draw as garbage.
void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

const TypeInfo& Image::KwStaticType() {
    // Written out: the fill amount sits behind its clamping setter.
    static const TypeInfo* const info =
        detail::MakeTypeInfo<Image, Graphic>("Image", TypeKind::Object, [](TypeBuilder<Image>& b) {
            b.Field<&Image::sprite>("sprite");
            b.Field<&Image::type>("type");
            b.Field<&Image::fillMethod>("fillMethod");
            b.Field<&Image::fillOrigin>("fillOrigin");
            b.Field<&Image::fillClockwise>("fillClockwise");
            b.Field<&Image::preserveAspect>("preserveAspect");
            b.Field<&Image::fillAmount_>("fillAmount");
            b.Method<&Image::SetFillAmount>("SetFillAmount");
            b.Method<&Image::SetAlpha>("SetAlpha");
        });
    return *info;
}

}  // namespace engine
