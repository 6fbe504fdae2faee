/*
 * Registers the skeleton animation nodes, their companion lists and skin storage, and the animator
 * nodes with the type registry passed in.
 */
#include "engine/assets/TypeRegistry.h"
#include "game/mechanics/AnimatorNodes.h"
#include "game/mechanics/MechanicsTypes.h"
#include "game/mechanics/SkeletonCompanions.h"
#include "game/mechanics/SkeletonNodes.h"

// Each class is named explicitly, so a new node type needs its own line here and its header among
// the includes. Nothing is created or run; the function only passes types to the registry.
void RegisterAnimationNodeTypes(engine::TypeRegistry& registry) {
    registry.Register<SpineAnimList>();
    registry.Register<SkinStorage>();
    registry.Register<SpineAnimListSkinSetter>();
    registry.Register<Flow::SpineAnim::PlaySpineAnimation>();
    registry.Register<Flow::SpineAnim::PlayMultiSpines>();
    registry.Register<Flow::SpineAnim::WaitSpineAnimation>();
    registry.Register<Flow::SpineAnim::SetSkinSpineAnim>();
    registry.Register<Flow::SpineAnim::SetSkinMultiSpines>();
    registry.Register<Flow::SpineAnim::AddSkinSpineAnim>();
    registry.Register<Flow::SpineAnim::RemoveSkinSpineAnim>();
    registry.Register<Flow::SpineAnim::SpineAlphaSetter>();
    registry.Register<Flow::SpineAnim::SetAlphaMultiSpines>();
    registry.Register<Flow::SpineAnim::SetTimeScaleSpineAnim>();
    registry.Register<Flow::SpineAnim::AddTimeScaleSpineAnim>();
    registry.Register<Flow::SpineAnim::SubtractTimeScaleSpineAnim>();
    registry.Register<Flow::SpineAnim::PlaySpineAudio>();
    registry.Register<PlayCurrentSpineAnim>();
    registry.Register<IncreaseSpineListIndex>();
    registry.Register<SetSkinCurrentSpineAnim>();
    // AnimationEventFirer raises the finished event under an animation's name, and
    // WaitCurrentAnimationCompleted, registered last, waits for such an event. A level that uses
    // the waiting node therefore needs both types.
    registry.Register<Flow::Animations::AnimationEventFirer>();
    registry.Register<Flow::Animations::PlayAnimation>();
    registry.Register<Flow::Animations::SetBoolAnim>();
    registry.Register<Flow::Animations::SetFloatAnim>();
    registry.Register<Flow::Animations::AddFloatAnim>();
    registry.Register<Flow::Animations::SetSpeedAnim>();
    registry.Register<Flow::Animations::SetAnimatorSpeed>();
    registry.Register<Flow::Animations::WaitAnimation>();
    registry.Register<Flow::Animations::WaitCurrentAnimationCompleted>();
}
