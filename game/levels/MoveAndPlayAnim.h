#pragma once
// Level behaviours that walk a skeleton character to the current item of a list, playing a
// walking animation on the way and another on arrival. Level events call their one operation.

#include <deque>
#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "game/mechanics/ItemLists.h"

// The character's current animation: track 0, looping as the skeleton's `loop` says.
void SetCurrentAnimation(engine::SkeletonAnimation& anim, const std::string& name);

// What both walks share: the list whose current item is the goal, the character moved there over
// moveDuration with ease, and its skeleton with the animation played while it moves.
class SkeletonWalk : public engine::Behaviour {
public:
    engine::Ref<TransformsList> transformList;
    engine::Ref<engine::Transform> source;
    float moveDuration = 0;
    engine::Ease ease = engine::Ease::Linear;
    engine::Ref<engine::SkeletonAnimation> anim;
    std::string startMoveAnimName;

    KW_REFLECT(SkeletonWalk, engine::Behaviour, transformList, source, moveDuration, ease, anim,
               startMoveAnimName)

protected:
    // The start animation set, a tween of the character to the list's current item (taken now),
    // bound to this script.
    engine::Tween StartWalk();
};

// One move per call, to the list's current point, which is taken at the call. A call during a
// move cuts that move short where it stands, and the cut move sets no end animation. Arrivals
// before the expected move count show the early animation, the expected one and later the late
// one. The calls are counted for the life of the level object.
class MoveAndPlayAnim : public SkeletonWalk {
public:
    std::string earlyEndMoveAnimName;
    std::string lateEndMoveAnimName;
    int expectedMove = 0;

    void MoveAndPlayAnimations();
    int CurrentMove() const { return currentMove; }
    const engine::Tween& MoveTween() const { return moveTween; }

    KW_REFLECT(MoveAndPlayAnim, SkeletonWalk, earlyEndMoveAnimName, lateEndMoveAnimName,
               expectedMove, MoveAndPlayAnimations)

private:
    void OnCompleteHandler();

    engine::Fresh<engine::Tween> moveTween;
    engine::Fresh<engine::Tween::HandlerId> completeHandler;
    engine::Fresh<int> currentMove;
};

// Moves queued one after another. The first call queues two, to the current point and to the
// next (the list is advanced by one); every later call queues one. The start animation is set
// when a move is queued; each arrival sets the end animation and plays the next move, which
// starts from where the character then stands.
//
// A queued move killed by anyone (a kill of the character's tweens, say) counts as ended like an
// arrival, so the queue goes on instead of waiting for a move that will never arrive.
class MoveAndPlayAnim_Level_021 : public SkeletonWalk {
public:
    std::string endMoveAnimName;

    void MoveAndPlayAnimations();
    size_t QueuedMoves() const { return tweens.size(); }
    // The move playing now, or an empty tween.
    engine::Tween PlayingMove() const { return tweens.empty() ? engine::Tween() : tweens.front(); }
    bool IsFirstMove() const { return isFirstMove; }

    KW_REFLECT(MoveAndPlayAnim_Level_021, SkeletonWalk, endMoveAnimName, MoveAndPlayAnimations)

private:
    void QueueMove();
    void OnMoveEnded(const engine::Tween& move);

    engine::Fresh<engine::Tween> moveTween;
    engine::Fresh<std::deque<engine::Tween>> tweens;
    engine::Fresh<bool, true> isFirstMove;
};
