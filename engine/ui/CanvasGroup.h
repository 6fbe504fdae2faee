#pragma once
// Settings shared by everything below an object: a fade (alpha), whether controls take input
// (interactable) and whether the elements take taps at all (blocksRaycasts). Groups stack: every
// enabled group above an element counts. A disabled group has no effect.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    // Read within 0..1.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Over every enabled group at or above the object.
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
    static float EffectiveAlpha(const GameObject* go);

    KW_REFLECT(CanvasGroup, Behaviour, alpha, interactable, blocksRaycasts)
};

}  // namespace engine
