#pragma once
// Scales its object to `endValue` after a delay, on enable (when asked) and on demand. Of calls
// made within one delay only the latest starts its tween; disabling the object meanwhile starts
// none.

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"

class TweenScale : public engine::Behaviour {
public:
    float delay = 0;
    engine::Vector3 endValue = engine::Vector3::one();
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    int loop = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool startOnEnable = false;
    bool ignoreTimeScale = false;
    // The running scale tween (named as the scenes know it).
    engine::Fresh<engine::Tween> rotationTween;
    engine::Fresh<bool> isKilled;

    void OnEnable() override;
    void OnDisable() override;
    // Starts the delayed scale without waiting for it.
    void StartScale();

    KW_REFLECT(TweenScale, engine::Behaviour, delay, endValue, duration, ease, loop, loopType,
               startOnEnable, ignoreTimeScale, StartScale)

private:
    engine::Task<> ScaleAfterDelay();
    unsigned calls_ = 0;
};
