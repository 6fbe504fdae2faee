#pragma once
// Level nodes that animate one property of an object: fades of a sprite, an image, several
// sprites or a skeleton, a scale, and two frame-by-frame moves. Each kills its own earlier tween
// before it starts a new one; waits on a tween end when it completes or dies and do not look at
// the level's token.

#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Image.h"
#include "game/mechanics/Node.h"

namespace Tweening {

// The sprite's alpha to `fadeValue`; waits only when asked. Disabling the node kills the fade.
class DOFade : public Node {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    float fadeValue = 0;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool waitCompleted = false;
    engine::Fresh<engine::Tween> fadeTween;

    void OnDisable() override { fadeTween.Kill(); }

    KW_REFLECT(Tweening::DOFade, Node, sprite, fadeValue, duration, ease, waitCompleted)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The same for an interface image.
class DoFadeImage : public Node {
public:
    engine::Ref<engine::Image> image;
    float fadeValue = 0;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool waitCompleted = false;
    engine::Fresh<engine::Tween> fadeTween;

    void OnDisable() override { fadeTween.Kill(); }

    KW_REFLECT(Tweening::DoFadeImage, Node, image, fadeValue, duration, ease, waitCompleted)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// One fade per listed sprite, all started together. When asked to wait it waits `duration`
// seconds of game time, not for the fades, and that wait ends with the level's token.
class DoFadeMultiSprites : public Node {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    float fadeValue = 0;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool waitCompleted = false;
    engine::Fresh<std::vector<engine::Tween>> fadeTweens;

    DoFadeMultiSprites() { fadeTweens.reserve(10); }
    void KillTweens();
    void OnDisable() override { KillTweens(); }

    KW_REFLECT(Tweening::DoFadeMultiSprites, Node, sprites, fadeValue, duration, ease,
               waitCompleted)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The skeleton's overall alpha from where it is to `endValue`, always waited for; with
// `fadeOnInit` during the level's initialisation, and a run then does nothing.
class DOFadeSpineAnim : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    float endValue = 0;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool fadeOnInit = false;
    engine::Fresh<engine::Tween> tween;

    engine::Task<> Fade();
    void SetSkeletonAlpha(float alpha);

    KW_REFLECT(Tweening::DOFadeSpineAnim, Node, skeletonAnimation, endValue, duration, ease,
               fadeOnInit)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The local scale to `scaleTarget`, always waited for, even by a cancelled level. The tween
// belongs to the node's object and has the transform as target, so DOKill reaches it.
class Scale : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Vector3 scaleTarget;
    float scaleDuration = 0;
    engine::Ease ease = engine::Ease::Linear;
    engine::Fresh<engine::Tween> scaleTween;

    KW_REFLECT(Tweening::Scale, Node, source, scaleTarget, scaleDuration, ease)

protected:
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Moves `source`'s local position from where it stands to `target`'s world position, linearly in
// frame time; the run ends with the first pass. With `loop` the passes go on until the routine
// is stopped; a pass of no length is not repeated (it would start again and again in one
// frame), and a new run stops a pass still looping from an earlier one.
class LocalMove : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    float duration = 0;
    bool loop = false;
    // The target's position read again before every frame of the pass.
    bool dynamicTarget = false;
    engine::Fresh<bool> isCompleted;
    engine::Fresh<float> percentage;
    engine::Fresh<float> elapsedTime;
    engine::Fresh<engine::Vector3> startPosition;
    engine::Fresh<engine::Vector3> targetPosition;
    engine::Fresh<engine::RoutineHandle> moveCoroutine;

    bool IsCompleted() const { return isCompleted; }
    engine::Routine MoveCoroutine();
    void OnDisable() override { moveCoroutine.Stop(); }

    KW_REFLECT(Tweening::LocalMove, Node, source, target, duration, loop, dynamicTarget)

protected:
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The same in world space, without a moving target; only the object's end (or deactivation)
// stops its passes.
class Move : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    float duration = 0;
    bool loop = false;
    engine::Fresh<bool> isCompleted;
    engine::Fresh<float> percentage;
    engine::Fresh<float> eslapedTime;
    engine::Fresh<engine::Vector3> startPosition;
    engine::Fresh<engine::Vector3> targetPosition;
    engine::Fresh<engine::RoutineHandle> moveCoroutine;

    bool IsCompleted() const { return isCompleted; }
    engine::Routine MoveCoroutine();

    KW_REFLECT(Tweening::Move, Node, source, target, duration, loop)

protected:
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Tweening
