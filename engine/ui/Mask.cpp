/*
 * Walks from an element up to the root and fails at the first enabled mask whose rectangle misses
 * the point.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Mask::PassesMasks(const Graphic& graphic, const Vector2& screen) {
    if (!graphic.maskable) return true;
    const Canvas* canvas = graphic.canvas();
    const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    for (const Transform* t = graphic.transform(); t; t = t->parent()) {
        // The walk starts at the element's own object, so a mask beside it counts too.
        for (Mask* m : t->gameObject()->GetComponents<Mask>()) {
            if (!m->isActiveAndEnabled()) continue;
            auto* rt = dynamic_cast<const RectTransform*>(t);
            if (rt && !rt->ContainsScreenPoint(screen, camera)) return false;
        }
    }
    return true;
}

}  // namespace engine
