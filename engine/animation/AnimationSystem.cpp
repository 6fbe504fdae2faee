/*
 * Advances the listed components from a hook on the animation stage, held for the system's
 * lifetime. The caller keeps each component's slot, and a negative slot means not listed.
 */
#include "engine/animation/AnimationSystem.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    hook_ = engine.AddStageHook(FrameStage::Animation, [this] { list_.CallAll(); });
}

AnimationSystem::~AnimationSystem() {
    engine_.RemoveStageHook(hook_);
}

void AnimationSystem::Add(Component* c, UpdateList::Call advance, Order order, int& slot) {
    if (slot >= 0) return;
    list_.Add(c, advance, order, slot);
}

void AnimationSystem::Remove(Order order, int& slot) {
    if (slot < 0) return;
    if (Engine* e = Engine::TryCurrent())
        if (auto* sys = e->Find<AnimationSystem>()) sys->list_.Remove(order, slot);
    // Reset even without an engine, so Add accepts the component again.
    slot = -1;
}

}  // namespace engine
