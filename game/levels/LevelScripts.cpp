/*
 * Small behaviours that read their own fields and act on one kind of target, such as a transform,
 * a skeleton, a sprite or a sound. They do not call one another. Some results carry over between
 * calls: the list of played sounds and the running sorting order.
 */
#include "game/levels/LevelScripts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "game/core/EditorReference.h"
#include "game/core/ServiceLocator.h"
#include "game/services/IAudioService.h"

void SetMainCameraOnEnable::OnEnable() {
    // The camera is looked up on enabling only; a later change of main camera is picked up at the
    // next enable.
    canvas->worldCamera = engine::Camera::main();
}

void SetScaleLevel9::SetScale(float scale) {
    // The share is not clamped: 0 gives full size, 1 gives zero and 1.25 gives a scale of -0.25.
    const float s = 1 - scale;
    target->SetLocalScale({s, s, s});
}

void UpdatePosition::Update() {
    source->SetPosition(pos);
}

void SetSpineAnim::SetAnim() {
    skeletonAnimation->state().SetAnimation(track, animName, loop);
}

void SpineSkinSetter::UpdateSkin() {
    anim->skeleton().SetSkin(skinName);
}

void AlphaSpriteSetter::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Only the alpha changes, the colour stays. A share of 1.5 is clamped to 1, which inverted
    // gives 0.
    spriteRenderer->color.a = inverted ? 1 - alpha : alpha;
}

void CurrentTransformActivationTrigger::Activate() {
    transformsList->GetCurrentTransform().gameObject()->SetActive(true);
}

void CurrentTransformActivationTrigger::Deactivate() {
    transformsList->GetCurrentTransform().gameObject()->SetActive(false);
}

void UpdateLocalPositionAsTargetLocalPosition::LateUpdate() {
    source->SetLocalPosition(target->localPosition() + offset);
}

void ScaleFollowCameraSize_Level125::OnEnable() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    target->SetLocalScale(cam->orthographicSize <= 5 ? shortScale : engine::Vector3::one());
}

void LoopBg_Level_028::LateUpdate() {
    // `speed` is a plain shared_ptr, not a Ref, so it needs this check before it is dereferenced.
    RequireReference(*this, speed != nullptr, "speed");
    const float step = engine::Time::deltaTime() * speed->GetValue();
    for (engine::Ref<engine::Transform>& bg : bgs) {
        bg->Translate(engine::Vector3{0, 1, 0} * step, engine::Space::Self);
        // The overshoot is dropped: with an end height of 10, a background at 10.03 goes exactly
        // to `start`.
        if (bg->position().y >= end.y) bg->SetPosition(start);
    }
}

void PlaySingleSound_Level032::Play() {
    auto audio = ServiceLocator::Get<IAudioService>();
    switch (audioType) {
        case AudioType::Voices:
            audio->Play(audioName, audioType, loop);
            return;
        case AudioType::Sfx:
        case AudioType::Music:
            if (!audio->IsPlaying(audioName, audioType)) audio->Play(audioName, audioType, loop);
            return;
    }
}

void PlaySingleSound_Level032::OnDestroy() {
    // Without an audio service (the game shutting down) nothing plays that could be stopped.
    if (!ServiceLocator::Has<IAudioService>()) return;
    ServiceLocator::Get<IAudioService>()->Stop(audioName);
}

void AudioPlayerForAnimEvent::PlayAudio(int audioNameIndex) {
    // A negative index turns into a huge size_t in the cast, so at() refuses it as well.
    const std::string& name = audioNames.at(static_cast<size_t>(audioNameIndex));
    playedAudioNames.push_back(name);
    ServiceLocator::Get<IAudioService>()->Play(name, audioType, loop);
}

void AudioPlayerForAnimEvent::OnDestroy() {
    if (playedAudioNames.empty() || !ServiceLocator::Has<IAudioService>()) return;
    auto audio = ServiceLocator::Get<IAudioService>();
    for (const std::string& name : playedAudioNames) audio->Stop(name);
}

namespace Levels::Level_106::Scripts {

// With startIndex 10, step 2 and three children of which the middle one has no renderer, the
// others get 10 and 12, and the next call begins at 14. Only direct children are numbered.
void SetRendererOrder::Set() {
    if (!parent) parent = transform();
    engine::Transform& p = *parent;
    for (int i = 0; i < p.childCount(); ++i) {
        auto* renderer = p.GetChild(i)->gameObject()->GetComponent<engine::Renderer>();
        if (!renderer) continue;
        renderer->sortingOrder = startIndex;
        startIndex += step;
    }
}

}  // namespace Levels::Level_106::Scripts
