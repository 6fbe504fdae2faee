/*
 * Joins a skeleton and its animation state to the animation stage. Build makes both on the first
 * call to skeleton(), state() or SetAnimationName, and ClearState drops both. Advance builds
 * nothing itself, so it has no effect until one of those calls was made.
 */
#include "engine/animation/SkeletonAnimation.h"

#include <stdexcept>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Build() {
    if (skeleton_) return;
    if (!skeletonData) {
        std::string where = HasGameObject() ? gameObject()->name : std::string("a detached object");
        throw std::logic_error("SkeletonAnimation on " + where + " has no skeleton data");
    }
    // Built in a local first: an unknown initial skin throws before either member is set, and the
    // next use tries again.
    Skeleton sk(skeletonData);
    if (!initialSkinName.empty()) sk.SetSkin(initialSkinName);
    skeleton_.emplace(std::move(sk));
    state_.emplace(skeletonData);
}

Skeleton& SkeletonAnimation::skeleton() {
    Build();
    return *skeleton_;
}

AnimationState& SkeletonAnimation::state() {
    Build();
    return *state_;
}

void SkeletonAnimation::ClearState() {
    state_.reset();
    skeleton_.reset();
}

void SkeletonAnimation::Advance(float deltaTime) {
    if (!state_) return;
    float dt = deltaTime * timeScale;
    // With a step of 0 or less the state stands still, but the keys below are still applied,
    // overwriting changes made to keyed slots since the last frame.
    if (dt > 0) state_->Update(dt);
    if (!state_ || !skeleton_) return;  // a notice may have dropped them
    // Later tracks pose over earlier ones.
    for (int i = 0; i < state_->trackCount(); ++i)
        if (const TrackEntry* e = state_->GetCurrent(i))
            skeleton_->ApplyKeys(e->animation(), e->animationTime());
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
    AnimationState& s = state();
    if (name.empty()) {
        s.ClearTrack(0);
    } else {
        const TrackEntry* current = s.GetCurrent(0);
        if (!current || current->animation().name != name) s.SetAnimation(0, name, loop);
    }
    // Stored last, so a name that throws above leaves the old one in place.
    animationName = name;
}

void SkeletonAnimation::Awake() {
    // Set here rather than on first use, so the first frame already advances it.
    if (!animationName.empty()) SetAnimationName(animationName);
}

void SkeletonAnimation::OnEnable() {
    AnimationSystem::Current().Add(
        this,
        [](Component* c) {
            static_cast<SkeletonAnimation*>(c)->Advance(Engine::Current().time().deltaTime);
        },
        AnimationSystem::kSkeletons, slot_);
}

void SkeletonAnimation::OnDisable() {
    // Must name the same list and pass the same slot_ as the Add in OnEnable.
    AnimationSystem::Remove(AnimationSystem::kSkeletons, slot_);
}

}  // namespace engine
