/*
 * Animates level objects in two ways. Fades and the scale hand a tween to the tween engine and may
 * wait for its end, while the two moves step a position frame by frame in a routine. A move's
 * begin step must come before its run: it stops the old routine and captures both ends of the
 * path. The run then starts a new routine and polls the flag that the routine raises after its
 * first pass.
 */
#include "game/mechanics/TweenNodes.h"

#include "engine/async/Waits.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "engine/ui/UITweens.h"

namespace Tweening {

namespace {

engine::Tween FadeSprite(engine::SpriteRenderer& sprite, float to, float duration) {
    engine::SpriteRenderer* s = &sprite;  // the tween dies with its target
    return engine::Tweens::Alpha(
        s, [s] { return s->color; }, [s](engine::Color c) { s->color = c; }, to, duration);
}

// The begin step of the frame-by-frame moves: an earlier pass, looping or not, stops here, so
// that only one pass writes the position.
template <class N>
void BeginPass(N& node, bool local) {
    node.moveCoroutine.Stop();
    // Cleared before the run polls it; left true by an earlier run, it would end the new wait at
    // once.
    node.isCompleted = false;
    node.startPosition = local ? node.source->localPosition() : node.source->position();
    node.targetPosition = node.target->position();
}

// One pass of a move, and with `loop` the next ones. The fraction is clamped, so the pass that
// reaches the duration lands on the target.
template <class N>
engine::Routine MovePasses(N& node, float& elapsed, bool dynamicTarget, bool local) {
    // With a duration of 0 the inner loop is skipped, so the source stays where it is and the flag
    // is still raised.
    do {
        // Only the clock restarts. The start position is kept, so each looped pass jumps back to
        // it.
        elapsed = 0;
        while (elapsed < node.duration) {
            // Read before the yield, so the step that follows uses the target's position from the
            // frame before.
            if (dynamicTarget) node.targetPosition = node.target->position();
            co_yield engine::Resume::NextFrame();
            elapsed += engine::Time::deltaTime();
            // Stored unclamped, so it can pass 1: with a duration of 2 and 2.1 elapsed it is 1.05,
            // while the step below uses 1.
            node.percentage = elapsed / node.duration;
            const float t = engine::Mathf::Clamp01(node.percentage);
            const engine::Vector3 start = node.startPosition;
            const engine::Vector3 at = start + (node.targetPosition - start) * t;
            if (local)
                node.source->SetLocalPosition(at);
            else
                node.source->SetPosition(at);
        }
        // Stays true while further passes loop, so the run ends although the source keeps moving.
        node.isCompleted = true;
        // A pass of no length would start again at once, for ever, within this frame.
    } while (node.loop && node.duration > 0);
}

template <class N>
engine::Task<> RunPasses(N& node, engine::CancellationToken token) {
    // The handle lets the next begin step stop a routine still looping. The token reaches only the
    // wait below, so cancelling it does not stop the routine.
    node.moveCoroutine = engine::RoutineScheduler::Current().Start(node, node.MoveCoroutine());
    co_await engine::WaitUntil([&node] { return static_cast<bool>(node.isCompleted); },
                               engine::PollStage::Update, token);
}

}  // namespace

engine::Task<> DOFade::OnRunning(engine::CancellationToken) {
    // Two live fades would both write the alpha, so the earlier one is killed first.
    fadeTween.Kill();
    fadeTween = FadeSprite(*sprite, fadeValue, duration).SetEase(ease);
    if (waitCompleted) co_await engine::WaitForTween(fadeTween);
}

engine::Task<> DoFadeImage::OnRunning(engine::CancellationToken) {
    fadeTween.Kill();
    fadeTween = engine::TweenAlpha(*image, fadeValue, duration).SetEase(ease);
    if (waitCompleted) co_await engine::WaitForTween(fadeTween);
}

void DoFadeMultiSprites::KillTweens() {
    for (engine::Tween& t : fadeTweens) t.Kill();
    // Clearing keeps the capacity, so later runs reuse the reserved space.
    fadeTweens.clear();
}

engine::Task<> DoFadeMultiSprites::OnRunning(engine::CancellationToken token) {
    KillTweens();
    for (auto& sprite : sprites)
        fadeTweens.push_back(FadeSprite(*sprite, fadeValue, duration).SetEase(ease));
    // An empty list still waits the full duration.
    if (waitCompleted) co_await engine::Delay(duration, token);
}

engine::Task<> DOFadeSpineAnim::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    // Holds up the initialisation until the fade ends; the token is not passed on.
    if (fadeOnInit) co_await Fade();
}

engine::Task<> DOFadeSpineAnim::OnRunning(engine::CancellationToken) {
    if (!fadeOnInit) co_await Fade();
}

engine::Task<> DOFadeSpineAnim::Fade() {
    tween.Kill();
    // Captured once, so a fade that replaces one killed at 0.4 goes on from 0.4.
    const float from = skeletonAnimation->skeleton().color.a;
    // No target, so DOKill leaves it alone; it belongs to the node, whose setter it calls.
    tween = engine::Tweens::To<float>(
                nullptr, [from] { return from; }, [this](float a) { SetSkeletonAlpha(a); },
                endValue, duration)
                .SetEase(ease)
                .SetOwner(this);
    co_await engine::WaitForTween(tween);
}

void DOFadeSpineAnim::SetSkeletonAlpha(float alpha) {
    skeletonAnimation->skeleton().color.a = alpha;
}

engine::Task<> Scale::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    // Killed in the begin step, so no older tween still writes the scale when the run creates its
    // own.
    scaleTween.Kill();
}

engine::Task<> Scale::OnRunning(engine::CancellationToken) {
    scaleTween =
        engine::Tweens::Scale(*source, scaleTarget, scaleDuration).SetEase(ease).SetOwner(this);
    co_await engine::WaitForTween(scaleTween);
}

engine::Task<> LocalMove::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    BeginPass(*this, true);
}

engine::Task<> LocalMove::OnRunning(engine::CancellationToken token) {
    co_await RunPasses(*this, token);
}

// The two move classes name their clock field differently, so the template takes it by reference.
engine::Routine LocalMove::MoveCoroutine() {
    return MovePasses(*this, elapsedTime, dynamicTarget, true);
}

engine::Task<> Move::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    BeginPass(*this, false);
}

engine::Task<> Move::OnRunning(engine::CancellationToken token) {
    co_await RunPasses(*this, token);
}

engine::Routine Move::MoveCoroutine() {
    return MovePasses(*this, eslapedTime, false, false);
}

}  // namespace Tweening
