#pragma once
// Scene files write the tweening options of the widgets and nodes by name ("OutQuad", "Yoyo").
// The names belong with the tween module; until it declares them they are declared here, for
// every header that reflects such a field.

#include "engine/data/EnumNames.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
ENGINE_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
                  OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint,
                  InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack,
                  OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
                  InOutBounce, Curve)
ENGINE_ENUM_NAMES(LoopType, Restart, Yoyo, Incremental)
ENGINE_ENUM_NAMES(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd)
}  // namespace engine
