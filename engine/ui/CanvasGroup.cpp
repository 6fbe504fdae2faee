/*
 * Folds the settings of the enabled groups at and above an object into one answer, flags by AND
 * and alphas by product. Without a group, or for null, the starting values stand: allowed, and
 * alpha 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get()))
                if (!g->IsDestroyed() && g->enabled()) f(*g);
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool all = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { all = all && g.interactable; });
    return all;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool all = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { all = all && g.blocksRaycasts; });
    return all;
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    // Clamped before multiplying, so a group set to 2 cannot undo another's 0.5.
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

}  // namespace engine
