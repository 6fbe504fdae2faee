#include "game/core/StateMachineEvent.h"

#include "engine/async/Waits.h"
#include "game/core/AnimatorEditorExtension.h"

namespace {

engine::Task<> AnswerLater(std::shared_ptr<StateMachineEvent> self,
                           engine::Ref<engine::Animator> entered) {
    co_await engine::Delay(self->delay, {}, engine::DelayType::Scaled);
    if (!entered) co_return;  // the animator went with its level: nobody to answer
    self->onStateEntered.Invoke();
}

}  // namespace

std::vector<std::string> StateMachineEvent::AnimationNames() const {
    return AnimatorEditorExtension::GetAnimationClipNames(animator.get_or_null());
}

float StateMachineEvent::GetAnimationDuration() const {
    auto clip = AnimatorEditorExtension::GetAnimationClip(animator.get_or_null(), animationName);
    return clip ? clip->Length() : 0;
}

void StateMachineEvent::OnStateEnter(engine::Animator& entered,
                                     const engine::AnimatorStateInfo& stateInfo, int) {
    if (!stateInfo.IsName(animationName)) return;
    // The copy is held by the wait, so an animator that drops its behaviours meanwhile frees
    // nothing the wait still reads.
    AnswerLater(std::static_pointer_cast<StateMachineEvent>(shared_from_this()),
                engine::Ref<engine::Animator>(&entered))
        .Forget();
}

std::shared_ptr<engine::StateMachineBehaviour> StateMachineEvent::Clone() const {
    return std::make_shared<StateMachineEvent>(*this);
}

void StateMachineEvent::Wire(engine::Animator& owner,
                             const engine::AnimatorBehaviourWiring* wiring) {
    if (!wiring) return;
    animator = wiring->animator ? wiring->animator : engine::Ref<engine::Animator>(&owner);
    onStateEntered = wiring->onStateEntered;
}
