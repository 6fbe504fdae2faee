#pragma once
// The effects the result pages share: their canvas group's fade and the scale-in of their
// elements one after another.

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIPage.h"

// The group's alpha set to `from` and tweened to `to`; `tween` (a fade still running) is killed
// first and holds the new one. Completes when the fade completes or is killed; a missing group
// is logged and ends it at once.
engine::Task<> FadeGroupAlpha(const engine::Component& owner,
                              const engine::Ref<engine::CanvasGroup>& group, engine::Tween& tween,
                              float from, float to, float duration, engine::Ease ease,
                              bool unscaledTime);

// Each element in turn tweens its local scale to `scale` and `delay` seconds pass before the
// next (after the last one too); `tween` holds the latest. Ends early, before the next element,
// once the page is no longer shown.
engine::Task<> ScaleInOneByOne(const UIPage& page,
                               const std::vector<engine::Ref<engine::Transform>>& elements,
                               engine::Vector3 scale, float duration, engine::Ease ease,
                               float delay, engine::Tween& tween, bool unscaledTime);

// Whether the group's controls take input; a missing group is logged.
void SetGroupInteractable(const engine::Component& owner,
                          const engine::Ref<engine::CanvasGroup>& group, bool interactable);

// Every element at scale zero: out of sight until it scales in.
void HideElements(const std::vector<engine::Ref<engine::Transform>>& elements);
