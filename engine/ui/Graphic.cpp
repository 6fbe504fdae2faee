/*
 * Keeps a graphic registered with the UISystem while it is enabled, and looks up its canvas and
 * group fade anew at each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(*gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Find(gameObject());
}

float Graphic::effectiveAlpha() const {
    // Groups multiply the graphic's own alpha: 0.8 under a group at 0.5 gives 0.4.
    return color.a * CanvasGroup::EffectiveAlpha(gameObject());
}

void Graphic::OnEnable() {
    rectTransform();
    UISystem::Current().Add(this);
}

void Graphic::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* ui = e->Find<UISystem>()) ui->Remove(this);
}

}  // namespace engine
