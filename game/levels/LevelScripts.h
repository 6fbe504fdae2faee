#pragma once
// Small behaviours made for single levels. Each acts at an engine moment of its own or offers an
// operation that a level's events call (a node's onStartRun or onEndRun, a hold's progress, an
// animation event); no code calls them. None keeps anything from one load of a level to the
// next. A reference left empty fails the call that uses it with the missing-object error, and
// the level goes on.

#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "game/core/FloatVariable.h"
#include "game/mechanics/ItemLists.h"
#include "game/services/AudioContainer.h"
#include "game/services/AudioType.h"

// The canvas is seen through the main camera from the moment it is enabled.
class SetMainCameraOnEnable : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;
    void OnEnable() override;
    KW_REFLECT(SetMainCameraOnEnable, engine::Behaviour, canvas)
};

// Shrinks its target as a share grows: a share of 0.25 leaves three quarters of the size.
class SetScaleLevel9 : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    void SetScale(float scale);
    KW_REFLECT(SetScaleLevel9, engine::Behaviour, target, SetScale)
};

// Holds an object at a world point, every frame.
class UpdatePosition : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> source;
    engine::Vector3 pos;
    void Update() override;
    KW_REFLECT(UpdatePosition, engine::Behaviour, source, pos)
};

// Plays a skeleton's animation on a track, in place of what that track played.
class SetSpineAnim : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string animName;
    int track = 0;
    bool loop = false;
    void SetAnim();
    KW_REFLECT(SetSpineAnim, engine::Behaviour, skeletonAnimation, animName, track, loop, SetAnim)
};

// Dresses a skeleton in a skin; a name the skeleton lacks fails the call.
class SpineSkinSetter : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    std::string skinName;
    void UpdateSkin();
    KW_REFLECT(SpineSkinSetter, engine::Behaviour, anim, skinName, UpdateSkin)
};

// Sets a sprite's alpha from a share clamped to 0..1, or its complement when inverted.
class AlphaSpriteSetter : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool inverted = false;
    void SetAlpha(float alpha);
    KW_REFLECT(AlphaSpriteSetter, engine::Behaviour, spriteRenderer, inverted, SetAlpha)
};

// Switches the object of a list's current item on or off.
class CurrentTransformActivationTrigger : public engine::Behaviour {
public:
    engine::Ref<TransformsList> transformsList;
    void Activate();
    void Deactivate();
    KW_REFLECT(CurrentTransformActivationTrigger, engine::Behaviour, transformsList, Activate,
               Deactivate)
};

// Keeps an object at another's local position plus an offset, after everything has moved.
class UpdateLocalPositionAsTargetLocalPosition : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;
    void LateUpdate() override;
    KW_REFLECT(UpdateLocalPositionAsTargetLocalPosition, engine::Behaviour, source, target, offset)
};

// On a short screen (a main camera of orthographic size 5 or less) the target takes the short
// scale, otherwise its natural one; without a main camera nothing changes.
class ScaleFollowCameraSize_Level125 : public engine::Behaviour {
public:
    engine::Vector3 shortScale = engine::Vector3::one();
    engine::Ref<engine::Transform> target;
    void OnEnable() override;
    KW_REFLECT(ScaleFollowCameraSize_Level125, engine::Behaviour, shortScale, target)
};

// Scrolls backgrounds up along their own axes, each late frame, by `speed` units a second of
// game time; one that reaches the end's height starts again at `start`.
class LoopBg_Level_028 : public engine::Behaviour {
public:
    std::shared_ptr<FloatVariable> speed;
    engine::Vector3 start;
    engine::Vector3 end;  // only its y is used
    std::vector<engine::Ref<engine::Transform>> bgs;
    void LateUpdate() override;
    KW_REFLECT(LoopBg_Level_028, engine::Behaviour, speed, start, end, bgs)
};

// Plays one sound. Music and effects are not started again while they play; a voice always is.
// The sound stops when the object goes.
class PlaySingleSound_Level032 : public engine::Behaviour {
public:
    std::string audioName;
    AudioType audioType = AudioType::Sfx;
    bool loop = false;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only
    void Play();
    void OnDestroy() override;
    static std::vector<std::string> GetAllIds() { return {}; }
    KW_REFLECT(PlaySingleSound_Level032, engine::Behaviour, audioName, audioType, loop,
               audioContainer, Play)
};

// Plays the sound at an index of its list, for animation events; everything it played is stopped
// when the object goes, in the order played.
class AudioPlayerForAnimEvent : public engine::Behaviour {
public:
    std::vector<std::string> audioNames;
    AudioType audioType = AudioType::Sfx;
    bool loop = false;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only
    // An index outside the list fails with std::out_of_range before anything is played.
    void PlayAudio(int audioNameIndex);
    void OnDestroy() override;
    const std::vector<std::string>& PlayedAudioNames() const { return playedAudioNames; }
    static std::vector<std::string> GetAllIds() { return {}; }
    KW_REFLECT(AudioPlayerForAnimEvent, engine::Behaviour, audioNames, audioType, loop,
               audioContainer, PlayAudio)

private:
    engine::Fresh<std::vector<std::string>> playedAudioNames;
};

namespace Levels::Level_106::Scripts {

// Numbers the drawing order of a parent's children that carry a renderer, `step` apart; the
// numbering goes on from where the last call stopped.
class SetRendererOrder : public engine::Behaviour {
public:
    int startIndex = 0;
    int step = 1;
    engine::Ref<engine::Transform> parent;  // this object when empty
    void Set();
    KW_REFLECT(Levels::Level_106::Scripts::SetRendererOrder, engine::Behaviour, startIndex, step,
               parent, Set)
};

}  // namespace Levels::Level_106::Scripts
