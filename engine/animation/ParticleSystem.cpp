/*
 * Tracks whether a system is playing and for how long, and counts play, stop and clear requests.
 * Begin registers with AnimationSystem, whose calls to Advance add up time until Halt removes the
 * registration.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren || !HasGameObject()) {
        f(*this);
        return;
    }
    // Self first, then the active objects below in hierarchy order.
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) f(*p);
    // The search above covers active objects only, so an inactive system must be reached here for
    // Stop and Clear to affect it.
    if (!gameObject()->activeInHierarchy()) f(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (!p.isActiveAndEnabled()) return;
        // Counted even when already playing, though time_ then runs on without a restart.
        ++p.plays_;
        if (!p.playing_) p.Begin();
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        ++p.stops_;
        p.Halt();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { ++p.clears_; });
}

void ParticleSystem::Begin() {
    playing_ = true;
    time_ = 0;
    AnimationSystem::Current().Add(
        this,
        [](Component* c) {
            static_cast<ParticleSystem*>(c)->Advance(Engine::Current().time().deltaTime);
        },
        AnimationSystem::kParticles, slot_);
}

void ParticleSystem::Halt() {
    if (!playing_) return;
    playing_ = false;
    AnimationSystem::Remove(AnimationSystem::kParticles, slot_);
}

void ParticleSystem::Advance(float deltaTime) {
    time_ += deltaTime;
    // A looping system never ends here, and its time_ keeps growing past duration.
    if (!loop && time_ >= duration) Halt();
}

void ParticleSystem::OnDisable() {
    Halt();
}

}  // namespace engine
