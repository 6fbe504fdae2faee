#pragma once
// Level nodes that play skeleton animations, wear and combine skins, fade skeletons, change
// their playback speed and sound a keyed event. They test neither references nor names: an
// unset skeleton or list, a row position with no skeleton, an animation or skin the data lacks
// fails the step with the engine's error.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "game/mechanics/Node.h"
#include "game/mechanics/SkeletonCompanions.h"
#include "game/services/AudioContainer.h"
#include "game/services/AudioType.h"

namespace Flow::SpineAnim {

class PlaySpineAnimation : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    std::string animationName;
    int track = 0;
    bool loop = false;

    void Rename() {}

    KW_REFLECT(Flow::SpineAnim::PlaySpineAnimation, Node, anim, animationName, track, loop)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class PlayMultiSpines : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> anim;  // offered in the editor only
    std::vector<engine::Ref<engine::SkeletonAnimation>> anims;
    std::string animationName;
    int track = 0;
    bool loop = false;

    KW_REFLECT(Flow::SpineAnim::PlayMultiSpines, Node, anim, anims, animationName, track, loop)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Waits the animation's length in scaled game time whatever its loop flag and the skeleton's
// own time scale; a skeleton whose object is switched off by its own flag plays nothing and the
// node ends at once.
class WaitSpineAnimation : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    std::string animationName;
    int track = 0;
    bool loop = false;

    void Rename() {}

    KW_REFLECT(Flow::SpineAnim::WaitSpineAnimation, Node, anim, animationName, track, loop)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Wears the skin and resets every slot to the setup pose.
class SetSkinSpineAnim : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    std::string skinName;

    KW_REFLECT(Flow::SpineAnim::SetSkinSpineAnim, Node, anim, skinName)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetSkinMultiSpines : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> anim;  // offered in the editor only
    std::string skinName;
    std::vector<engine::Ref<engine::SkeletonAnimation>> anims;

    KW_REFLECT(Flow::SpineAnim::SetSkinMultiSpines, Node, anim, skinName, anims)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Adds each name to the storage, then applies once; at initialisation instead of at run when
// `addOnInit`.
class AddSkinSpineAnim : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> anim;  // offered in the editor only
    engine::Ref<SkinStorage> skinStorage;
    std::vector<std::string> skinNames;
    bool addOnInit = false;

    KW_REFLECT(Flow::SpineAnim::AddSkinSpineAnim, Node, anim, skinStorage, skinNames, addOnInit)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    void AddAll();
};

class RemoveSkinSpineAnim : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> anim;  // offered in the editor only
    engine::Ref<SkinStorage> skinStorage;
    std::vector<std::string> skinNames;

    KW_REFLECT(Flow::SpineAnim::RemoveSkinSpineAnim, Node, anim, skinStorage, skinNames)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SpineAlphaSetter : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    float value = 0;
    bool fadeOnInit = false;

    KW_REFLECT(Flow::SpineAnim::SpineAlphaSetter, Node, skeletonAnimation, value, fadeOnInit)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetAlphaMultiSpines : public Node {
public:
    std::vector<engine::Ref<engine::SkeletonAnimation>> skeletonAnimations;
    float value = 0;
    bool setOnInit = false;

    KW_REFLECT(Flow::SpineAnim::SetAlphaMultiSpines, Node, skeletonAnimations, value, setOnInit)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    void SetAll();
};

// The time-scale nodes set no bound: 0 or below holds the skeleton still.
class SetTimeScaleSpineAnim : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    float timeScale = 0;

    KW_REFLECT(Flow::SpineAnim::SetTimeScaleSpineAnim, Node, skeletonAnimation, timeScale)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class AddTimeScaleSpineAnim : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    float addedTime = 0;

    KW_REFLECT(Flow::SpineAnim::AddTimeScaleSpineAnim, Node, skeletonAnimation, addedTime)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SubtractTimeScaleSpineAnim : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    float subtractTime = 0;

    KW_REFLECT(Flow::SpineAnim::SubtractTimeScaleSpineAnim, Node, skeletonAnimation, subtractTime)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Each run adds one listener to the skeleton's keyed events, bound to this node: a matching
// event plays the sound, and unless `playEachAnimLoop` the listener goes after its first sound.
// Destroying the node takes its listeners off and stops the sound, run or not.
class PlaySpineAudio : public Node {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string eventName;
    std::string audioName;
    AudioType audioType = AudioType::Sfx;
    bool loop = false;
    bool playEachAnimLoop = false;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    void HandleOnEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event,
                       engine::ListenerId self);
    void PlayAudio();
    static std::vector<std::string> GetAllIds() { return {}; }

    void OnDestroy() override;

    KW_REFLECT(Flow::SpineAnim::PlaySpineAudio, Node, skeletonAnimation, eventName, audioName,
               audioType, loop, playEachAnimLoop, audioContainer, PlayAudio)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    engine::Fresh<std::vector<engine::ListenerId>> listeners_;
};

}  // namespace Flow::SpineAnim

// Plays on the row's current skeleton; with `waitCompleted` waits the length of the animation
// as `skeletonAnim`'s data gives it, not the current skeleton's.
class PlayCurrentSpineAnim : public Node {
public:
    engine::Ref<SpineAnimList> spineAnimList;
    engine::Ref<engine::SkeletonAnimation> skeletonAnim;
    std::string animName;
    int track = 0;
    bool loop = false;
    bool waitCompleted = false;

    KW_REFLECT(PlayCurrentSpineAnim, Node, spineAnimList, skeletonAnim, animName, track, loop,
               waitCompleted)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class IncreaseSpineListIndex : public Node {
public:
    engine::Ref<SpineAnimList> spineAnimList;
    int step = 1;

    KW_REFLECT(IncreaseSpineListIndex, Node, spineAnimList, step)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Wears the skin on the row's current skeleton; the slots stay as they are.
class SetSkinCurrentSpineAnim : public Node {
public:
    engine::Ref<SpineAnimList> animList;
    engine::Ref<engine::SkeletonAnimation> templateAnim;  // offered in the editor only
    std::string skinName;

    KW_REFLECT(SetSkinCurrentSpineAnim, Node, animList, templateAnim, skinName)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};
