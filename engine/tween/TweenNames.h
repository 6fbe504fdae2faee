#pragma once
// The names of the tweening options, as files write them ("OutQuad", "Yoyo"); included by every
// header that reflects such a field.

#include "engine/data/EnumNames.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine {
ENGINE_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
                  OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint,
                  InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack,
                  OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
                  InOutBounce, Curve)
ENGINE_ENUM_NAMES(LoopType, Restart, Yoyo, Incremental)
ENGINE_ENUM_NAMES(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd)
ENGINE_ENUM_NAMES(PathKind, Linear, CatmullRom, CubicBezier)
ENGINE_ENUM_NAMES(PathMode, Full3D, TopDown2D, Sidescroller2D)
}  // namespace engine
