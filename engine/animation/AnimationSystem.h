#pragma once
// The animation stage of the frame (FrameStage::Animation): animators, then skeletons, then
// particle systems advance, each in the order they were enabled. Only those that are active and
// enabled (and, for particles, playing) are in the lists.

#include "engine/core/Engine.h"

namespace engine {

class Component;

class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    static AnimationSystem& Current() { return Engine::Current().Get<AnimationSystem>(); }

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
