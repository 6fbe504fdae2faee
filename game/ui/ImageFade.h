#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

// The cover of a page fading: `tween` (a fade still running) is killed, the image's alpha set to
// `from` and tweened to `to`, the new tween kept in `tween` and bound to `owner`. Completes when
// the fade completes or is killed; a missing image is logged and ends it at once.
engine::Task<> FadeImageAlpha(const engine::Component& owner,
                              const engine::Ref<engine::Image>& image, const char* field,
                              engine::Tween& tween, float from, float to, float duration,
                              engine::Ease ease, bool unscaledTime);
