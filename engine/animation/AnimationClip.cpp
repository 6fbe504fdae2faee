/*
 * Keeps a clip's events and keys in time order and turns the keys into a pose. ApplyKeys depends
 * on that order: it finds the keys around a time in one pass without sorting, so keys added by
 * hand must be in order or go through OnEnable first. It keeps no state between calls.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/animation/ClipClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, bool looping)
    : length(lengthSeconds), loop(looping) {
    name = std::move(clipName);
}

std::shared_ptr<AnimationClip> AnimationClip::Create(const std::string& name, float length,
                                                     bool looping) {
    return std::make_shared<AnimationClip>(name, length, looping);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    InsertKeyed(events, Length(), std::move(event));
}

void AnimationClip::OnEnable() {
    SortKeyed(events, Length());
    // Stable, so of two keys of a property at the same time the later one in the list stays later
    // and wins in ApplyKeys.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
}

void AnimationClip::ApplyKeys(float time, GameObject& target) const {
    constexpr int kProperties = 5;
    const ClipKey* before[kProperties] = {};
    const ClipKey* after[kProperties] = {};
    for (const ClipKey& k : keys) {
        int p = static_cast<int>(k.property);
        if (p < 0 || p >= kProperties) continue;
        // In time order, the last key at or before `time` overwrites the earlier ones, while only
        // the first key after it is kept.
        if (k.time <= time)
            before[p] = &k;
        else if (!after[p])
            after[p] = &k;
    }
    Transform* t = target.transform();
    auto* renderer = target.GetComponent<SpriteRenderer>();
    for (int p = 0; p < kProperties; ++p) {
        const ClipKey* a = before[p] ? before[p] : after[p];
        const ClipKey* b = after[p] ? after[p] : before[p];
        if (!a) continue;
        float span = b->time - a->time;
        // Keys at 1 s and 3 s read at 1.5 s give a share of 0.25. Outside the keys a and b are the
        // same key, so the span is 0 and its value is used unchanged.
        float share = span > 0 ? std::clamp((time - a->time) / span, 0.0f, 1.0f) : 0.0f;
        Vector3 v = a->value + (b->value - a->value) * share;
        switch (static_cast<ClipProperty>(p)) {
            case ClipProperty::LocalPosition:
                t->SetLocalPosition(v);
                break;
            case ClipProperty::Turn: {
                Vector3 e = t->localEulerAngles();
                // Only z is keyed; x and y are written back as they were.
                t->SetLocalEulerAngles({e.x, e.y, v.x});
                break;
            }
            case ClipProperty::Scale:
                t->SetLocalScale(v);
                break;
            case ClipProperty::Sprite:
                // Before the first sprite key the renderer keeps the sprite it has.
                if (renderer && before[p]) renderer->sprite = before[p]->sprite;
                break;
            case ClipProperty::Alpha:
                if (renderer) renderer->color = renderer->color.WithAlpha(v.x);
                break;
        }
    }
}

}  // namespace engine
