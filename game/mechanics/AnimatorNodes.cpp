/*
 * Runs animator actions as flow nodes: starting clips, writing parameters or speed, and waiting
 * for an animation to end. The setting nodes finish without suspending, so a flow moves on while
 * the animation still plays. Waiting is done in two ways: WaitAnimation measures the clip in
 * OnInit and delays for that long, while WaitCurrentAnimationCompleted subscribes to a firer in
 * OnBeginRun, polls a flag in OnRunning and unsubscribes in OnEndRun.
 */
#include "game/mechanics/AnimatorNodes.h"

#include <stdexcept>

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "game/core/AnimatorEditorExtension.h"

namespace Flow::Animations {

void AnimationEventFirer::FireStartedEvent(const std::string& animationName) {
    OnAnimationStarted.Raise(animationName);
}

void AnimationEventFirer::FireFinishedEvent(const std::string& animationName) {
    OnAnimationFinished.Raise(animationName);
}

std::vector<std::string> PlayAnimation::GetAnimName() const {
    // get_or_null passes a missing animator on as null instead of dereferencing it here, leaving
    // the helper to decide what list comes back.
    return AnimatorEditorExtension::GetAnimationClipNames(animator.get_or_null());
}

engine::Task<> PlayAnimation::OnRunning(engine::CancellationToken) {
    animator->Play(animationName, layer, normalizedTime);
    co_return;
}

std::vector<std::string> SetBoolAnim::GetBoolParamNames() const {
    return AnimatorEditorExtension::GetParameterNames(animator.get_or_null(),
                                                      engine::AnimatorParameterType::Bool);
}

engine::Task<> SetBoolAnim::OnRunning(engine::CancellationToken) {
    animator->SetBool(paramName, value);
    co_return;
}

std::vector<std::string> SetFloatAnim::GetFloatParamNames() const {
    return AnimatorEditorExtension::GetParameterNames(animator.get_or_null(),
                                                      engine::AnimatorParameterType::Float);
}

engine::Task<> SetFloatAnim::OnRunning(engine::CancellationToken) {
    animator->SetFloat(paramName, value);
    co_return;
}

// Lists the Float parameters, since that is the kind OnRunning reads and writes.
std::vector<std::string> AddFloatAnim::GetBoolParamNames() const {
    return AnimatorEditorExtension::GetParameterNames(animator.get_or_null(),
                                                      engine::AnimatorParameterType::Float);
}

engine::Task<> AddFloatAnim::OnRunning(engine::CancellationToken) {
    engine::Animator& a = *animator;
    // Adds to the value the parameter has at this moment, so repeated runs accumulate: 1.5 with a
    // value of 0.25 becomes 1.75, then 2. A negative value subtracts.
    a.SetFloat(paramName, a.GetFloat(paramName) + value);
    co_return;
}

engine::Task<> SetSpeedAnim::OnRunning(engine::CancellationToken) {
    animator->SetFloat(paramName, value);
    co_return;
}

engine::Task<> SetAnimatorSpeed::OnRunning(engine::CancellationToken) {
    // Sets the speed of the animator itself, whereas SetSpeedAnim writes a float parameter chosen
    // by name.
    animator->speed = speed;
    co_return;
}

std::vector<std::string> WaitAnimation::GetAnimName() const {
    return AnimatorEditorExtension::GetAnimationClipNames(animator.get_or_null());
}

engine::Task<> WaitAnimation::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    engine::Animator& a = *animator;
    if (!a.controller)
        throw std::logic_error("WaitAnimation on " + gameObject()->name +
                               ": the animator has no controller to measure " + animationName);
    auto clip = AnimatorEditorExtension::GetAnimationClip(&a, animationName);
    // Measured once and kept for later runs. A clip that is not found counts as zero length, so
    // OnRunning then starts the animation with a delay of 0.
    animationDuration = clip ? clip->Length() : 0;
}

engine::Task<> WaitAnimation::OnRunning(engine::CancellationToken token) {
    animator->Play(animationName, -1);
    co_await engine::Delay(animationDuration, token, engine::DelayType::Scaled);
}

std::vector<std::string> WaitCurrentAnimationCompleted::AnimationNames() const {
    return AnimatorEditorExtension::GetAnimationClipNames(animator.get_or_null());
}

void WaitCurrentAnimationCompleted::OnAnimationFinished(const std::string& finished) {
    // Only an exact name match completes the wait; other animations reported by the same firer are
    // ignored. The flag is picked up by the poll in OnRunning, so the flow does not resume inside
    // the event call.
    if (finished == animationName) isCompleted = true;
}

engine::Task<> WaitCurrentAnimationCompleted::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    // The handle is kept because OnEndRun needs it to remove this handler from the event.
    subscriptions_.push_back(firer->OnAnimationFinished.Add(
        [this](const std::string& finished) { OnAnimationFinished(finished); }, this));
}

engine::Task<> WaitCurrentAnimationCompleted::OnRunning(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return isCompleted; }, engine::PollStage::LastUpdate,
                               token);
}

engine::Task<> WaitCurrentAnimationCompleted::OnEndRun(engine::CancellationToken token) {
    co_await Node::OnEndRun(token);
    // An end with no subscription left has nothing to undo, and back() must not be called on an
    // empty list.
    if (subscriptions_.empty()) co_return;
    // One subscription goes per end; those of cancelled runs stay, as they always have.
    if (firer) firer->OnAnimationFinished.Remove(subscriptions_.back());
    // Dropped even when the firer is gone, since the handle has no further use without it.
    subscriptions_.pop_back();
}

}  // namespace Flow::Animations
