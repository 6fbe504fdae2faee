#include "game/levels/MoveAndPlayAnim.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

void SetCurrentAnimation(engine::SkeletonAnimation& anim, const std::string& name) {
    anim.SetAnimationName(name);
}

engine::Tween SkeletonWalk::StartWalk() {
    SetCurrentAnimation(*anim, startMoveAnimName);
    const engine::Vector3 to = transformList->GetCurrentTransform().position();
    engine::Tween move = engine::Tweens::Move(*source, to, moveDuration).SetEase(ease);
    move.SetOwner(this);
    return move;
}

void MoveAndPlayAnim::MoveAndPlayAnimations() {
    ++currentMove;
    // Killed, not completed: the cut move's end handler does not run.
    moveTween.Kill();
    moveTween = StartWalk();
    engine::Ref<MoveAndPlayAnim> self(this);
    completeHandler = moveTween.AddCompleteHandler([self] {
        if (self.alive()) self->OnCompleteHandler();
    });
}

void MoveAndPlayAnim::OnCompleteHandler() {
    moveTween.RemoveCompleteHandler(completeHandler);
    SetCurrentAnimation(*anim,
                        currentMove < expectedMove ? earlyEndMoveAnimName : lateEndMoveAnimName);
}

void MoveAndPlayAnim_Level_021::MoveAndPlayAnimations() {
    QueueMove();
    if (isFirstMove) {
        isFirstMove = false;
        transformList->IncreaseIndex(1);
        QueueMove();
    }
}

void MoveAndPlayAnim_Level_021::QueueMove() {
    engine::Tween move = StartWalk();
    move.Pause();
    // The end of a move, by arrival or by a kill from outside: OnKill runs for both.
    engine::Ref<MoveAndPlayAnim_Level_021> self(this);
    move.OnKill([self, move] {
        if (self.alive()) self->OnMoveEnded(move);
    });
    moveTween = move;
    tweens.push_back(move);
    if (tweens.size() == 1) move.Play();
}

void MoveAndPlayAnim_Level_021::OnMoveEnded(const engine::Tween& move) {
    auto it = std::find(tweens.begin(), tweens.end(), move);
    if (it == tweens.end()) return;
    if (it != tweens.begin()) {
        // A waiting move gone: it never played, so nothing shows its end.
        tweens.erase(it);
        return;
    }
    SetCurrentAnimation(*anim, endMoveAnimName);
    tweens.pop_front();
    if (!tweens.empty()) tweens.front().Play();
}
