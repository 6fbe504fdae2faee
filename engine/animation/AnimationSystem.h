#pragma once
// The animation stage of the frame (FrameStage::Animation): animators, then skeletons, then
// particle systems advance, each in the order they were enabled. Only those that are active and
// enabled (and, for particles, playing) are in the lists.

#include <functional>

#include "engine/core/Engine.h"

namespace engine {

class Animator;
class Component;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
struct AnimationEvent;

class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    static AnimationSystem& Current() { return Engine::Current().Get<AnimationSystem>(); }

    // How an animation event reaches a component: true when the component has a bindable method
    // of the event's name and it was called. The reflection of the asset layer installs it.
    using EventInvoker = std::function<bool(Component& target, const AnimationEvent& event)>;
    static void SetEventInvoker(EventInvoker invoker);
    static bool InvokeEvent(Component& target, const AnimationEvent& event);

    // Animators, skeletons and particle systems advancing now.
    size_t size() const { return list_.size(); }

    // The three kinds, in the order they advance.
    enum Order { kAnimators = 0, kSkeletons = 1, kParticles = 2 };
    // `advance` is called with the component at every animation stage.
    void Add(Component* c, UpdateList::Call advance, Order order, int& slot);
    static void Remove(Order order, int& slot);  // safe when the engine or the system is gone

private:
    Engine& engine_;
    int hook_;
    UpdateList list_;
};

}  // namespace engine
