/*
 * Registers six animation types with the registry the caller passes in; it keeps nothing itself,
 * and none of these calls happens until the function is run.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<AnimationClip>();
    registry.Register<AnimatorController>();
    registry.Register<SkeletonData>();
    registry.Register<Animator>();
    registry.Register<SkeletonAnimation>();
    registry.Register<ParticleSystem>();
}

}  // namespace engine
