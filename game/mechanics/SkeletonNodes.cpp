/*
 * Carries out the skeleton nodes' steps: starting animations, changing skins, opacity and playback
 * speed, and tying sounds to keyed events. Most act on the skeleton and complete at once; the
 * waiting ones then sit out a clip's length under the token. Nodes that add or remove skins go
 * through a SkinStorage, so their result depends on the names it already holds. PlaySpineAudio
 * reaches beyond its run: its listeners stay on the skeleton until a first match removes them or
 * the node is destroyed.
 */
#include "game/mechanics/SkeletonNodes.h"

#include <algorithm>
#include <stdexcept>

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "game/core/ServiceLocator.h"
#include "game/mechanics/EffectNodes.h"
#include "game/services/IAudioService.h"

namespace {

// The length comes from the loaded data, not from the playing track, so playback speed does not
// count: a 2-second clip on a skeleton with time scale 0.5 still gives 2. A missing clip throws
// rather than passing for a wait of zero.
float AnimationDuration(const engine::SkeletonAnimation& anim, const std::string& name) {
    if (!anim.skeletonData) throw std::logic_error("The skeleton has no skeleton data");
    const engine::SkeletonAnimationClip* clip = anim.skeletonData->FindAnimation(name);
    if (!clip) throw std::invalid_argument("Animation not found: " + name);
    return clip->duration;
}

void WearSkin(engine::SkeletonAnimation& anim, const std::string& skinName) {
    engine::Skeleton& sk = anim.skeleton();
    sk.SetSkin(skinName);
    sk.SetSlotsToSetupPose();
}

void SetAlpha(engine::SkeletonAnimation& anim, float alpha) {
    engine::Skeleton& sk = anim.skeleton();
    sk.color = sk.color.WithAlpha(alpha);
}

}  // namespace

namespace Flow::SpineAnim {

engine::Task<> PlaySpineAnimation::OnRunning(engine::CancellationToken) {
    anim->state().SetAnimation(track, animationName, loop);
    co_return;
}

engine::Task<> PlayMultiSpines::OnRunning(engine::CancellationToken) {
    // An entry that throws ends the loop with the skeletons before it already playing.
    for (const auto& a : anims) a->state().SetAnimation(track, animationName, loop);
    co_return;
}

engine::Task<> WaitSpineAnimation::OnRunning(engine::CancellationToken token) {
    // Only the object's own flag is tested: a skeleton hidden by a switched-off parent is still
    // played and waited for.
    if (!anim->gameObject()->activeSelf()) co_return;
    anim->state().SetAnimation(track, animationName, loop);
    co_await engine::Delay(AnimationDuration(*anim, animationName), token,
                           engine::DelayType::Scaled);
}

engine::Task<> SetSkinSpineAnim::OnRunning(engine::CancellationToken) {
    WearSkin(*anim, skinName);
    co_return;
}

engine::Task<> SetSkinMultiSpines::OnRunning(engine::CancellationToken) {
    for (const auto& a : anims) WearSkin(*a, skinName);
    co_return;
}

void AddSkinSpineAnim::AddAll() {
    SkinStorage& storage = *skinStorage;
    // Names already stored are not added twice, but Apply still rebuilds the worn skin even when
    // nothing was new.
    for (const std::string& name : skinNames) storage.AddSkin(name);
    storage.Apply();
}

engine::Task<> AddSkinSpineAnim::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    if (addOnInit) AddAll();
}

engine::Task<> AddSkinSpineAnim::OnRunning(engine::CancellationToken) {
    // With the flag set, the names went in at initialisation and runs do nothing, so a name
    // removed since then is not put back.
    if (!addOnInit) AddAll();
    co_return;
}

engine::Task<> RemoveSkinSpineAnim::OnRunning(engine::CancellationToken) {
    SkinStorage& storage = *skinStorage;
    // Each entry takes out one occurrence, so a name the storage holds twice is still worn after
    // being listed here once.
    for (const std::string& name : skinNames) storage.RemoveSkin(name);
    storage.Apply();
    co_return;
}

engine::Task<> SpineAlphaSetter::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    if (fadeOnInit) SetAlpha(*skeletonAnimation, value);
}

engine::Task<> SpineAlphaSetter::OnRunning(engine::CancellationToken) {
    if (!fadeOnInit) SetAlpha(*skeletonAnimation, value);
    co_return;
}

void SetAlphaMultiSpines::SetAll() {
    for (const auto& a : skeletonAnimations) SetAlpha(*a, value);
}

engine::Task<> SetAlphaMultiSpines::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    if (setOnInit) SetAll();
}

engine::Task<> SetAlphaMultiSpines::OnRunning(engine::CancellationToken) {
    if (!setOnInit) SetAll();
    co_return;
}

engine::Task<> SetTimeScaleSpineAnim::OnRunning(engine::CancellationToken) {
    skeletonAnimation->timeScale = timeScale;
    co_return;
}

engine::Task<> AddTimeScaleSpineAnim::OnRunning(engine::CancellationToken) {
    // Runs add up: from 1 with an addedTime of 0.5, two runs give 2.
    skeletonAnimation->timeScale += addedTime;
    co_return;
}

engine::Task<> SubtractTimeScaleSpineAnim::OnRunning(engine::CancellationToken) {
    skeletonAnimation->timeScale -= subtractTime;
    co_return;
}

engine::Task<> PlaySpineAudio::OnRunning(engine::CancellationToken) {
    // The listener needs its own id to remove itself, but Add returns the id only after the lambda
    // is built. The shared cell is filled afterwards and read when an event arrives.
    auto id = std::make_shared<engine::ListenerId>(0);
    *id = skeletonAnimation->state().Event.Add(
        [this, id](engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
            HandleOnEvent(entry, event, *id);
        },
        this);
    // Kept so that OnDestroy can detach listeners still waiting. Two runs before the first match
    // leave two listeners, and that one event then plays the sound twice.
    listeners_.push_back(*id);
    co_return;
}

void PlaySpineAudio::HandleOnEvent(engine::TrackEntry&, const engine::SkeletonEvent& event,
                                   engine::ListenerId self) {
    if (event.name != eventName) return;
    if (!playEachAnimLoop) {
        // The id arrives by value, so it can still be used for the erase once the listener holding
        // the shared cell has been removed.
        skeletonAnimation->state().Event.Remove(self);
        std::erase(listeners_, self);
    }
    PlayAudio();
}

void PlaySpineAudio::PlayAudio() {
    ServiceLocator::Get<IAudioService>()->Play(audioName, audioType, loop);
}

void PlaySpineAudio::OnDestroy() {
    Node::OnDestroy();
    // The animation state is touched only for a set skeleton that reports itself valid; otherwise
    // the ids are simply forgotten.
    if (skeletonAnimation && skeletonAnimation->valid())
        for (engine::ListenerId id : listeners_) skeletonAnimation->state().Event.Remove(id);
    listeners_.clear();
    Flow::Effect::StopAudioOfDestroyedNode(audioName);
}

}  // namespace Flow::SpineAnim

engine::Task<> PlayCurrentSpineAnim::OnRunning(engine::CancellationToken token) {
    spineAnimList->GetCurrentAnim().state().SetAnimation(track, animName, loop);
    // Returning here leaves skeletonAnim unread, so it matters only to a node that waits. When it
    // is read, the animation has already started, and a failed lookup does not stop it.
    if (!waitCompleted) co_return;
    co_await engine::Delay(AnimationDuration(*skeletonAnim, animName), token,
                           engine::DelayType::Scaled);
}

engine::Task<> IncreaseSpineListIndex::OnRunning(engine::CancellationToken) {
    spineAnimList->IncreaseIndex(step);
    co_return;
}

engine::Task<> SetSkinCurrentSpineAnim::OnRunning(engine::CancellationToken) {
    // Unlike WearSkin, no slot reset follows, so attachments already showing can stay until
    // something sets their slots again.
    animList->GetCurrentAnim().skeleton().SetSkin(skinName);
    co_return;
}
