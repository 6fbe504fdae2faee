#pragma once
// A skeleton in the scene: its skeleton and animation state, made from the skeleton data when
// first needed, advanced at the animation stage by the scaled frame time times `timeScale`.

#include <memory>
#include <optional>
#include <string>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"

namespace engine {

class SkeletonAnimation : public Behaviour {
public:
    ~SkeletonAnimation() override;

    std::shared_ptr<SkeletonData> skeletonData;
    // Worn from the start when set; a name the data lacks throws when the skeleton is made.
    std::string initialSkinName;
    // May be 0 or negative; the animations stand still unless it is above 0.
    float timeScale = 1;
    // What track 0 plays from the first frame when a file sets it, looping when `loop`; change
    // it through SetAnimationName.
    std::string animationName;
    bool loop = false;

    // Plays `name` on track 0 with `loop`; the name track 0 already plays changes nothing, an
    // empty name clears the track. Throws std::invalid_argument for a name the data lacks.
    void SetAnimationName(const std::string& name);

    // Made on first use; throws std::logic_error without skeleton data.
    Skeleton& skeleton();
    AnimationState& state();
    bool valid() const { return skeleton_.has_value(); }
    // Drops the skeleton and state, to be made again from `skeletonData`.
    void ClearState();

    // One step of scaled frame time; the animation stage calls it.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(SkeletonAnimation, Behaviour, skeletonData, initialSkinName, timeScale,
               animationName, loop, SetAnimationName)

private:
    void Build();

    // A copy starts afresh from the same data and settings.
    Fresh<std::optional<Skeleton>> skeleton_;
    Fresh<std::optional<AnimationState>> state_;
    Fresh<int, -1> slot_;
};

}  // namespace engine
