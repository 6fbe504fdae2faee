/*
 * Runs alpha fades and staggered scale-ins as coroutines, next to two plain helpers that prepare a
 * group or a list of elements. Both coroutines first kill the tween in the handle the caller
 * passes, then store their own there, so a caller that keeps one handle per effect can stop or
 * replace it.
 */
#include "game/ui/PageEffects.h"

#include "engine/async/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/core/EditorReference.h"

engine::Task<> FadeGroupAlpha(const engine::Component& owner,
                              const engine::Ref<engine::CanvasGroup>& group, engine::Tween& tween,
                              float from, float to, float duration, engine::Ease ease,
                              bool unscaledTime) {
    if (!CheckReference(owner, group.alive(), "canvasGroup")) co_return;
    engine::CanvasGroup* g = group.get();
    // No start value is passed to the tween, which reads it through the getter, so the alpha has
    // to be in place first.
    g->alpha = from;
    tween.Kill();
    tween = engine::Tweens::To<float>(
                g, [g] { return g->alpha; }, [g](float alpha) { g->alpha = alpha; }, to, duration)
                .SetEase(ease)
                .SetUnscaledTime(unscaledTime)
                .SetOwner(&owner);
    co_await engine::WaitForTween(tween);
}

engine::Task<> ScaleInOneByOne(const UIPage& page,
                               const std::vector<engine::Ref<engine::Transform>>& elements,
                               engine::Vector3 scale, float duration, engine::Ease ease,
                               float delay, engine::Tween& tween, bool unscaledTime) {
    tween.Kill();
    // By index: the list is the page's own and outlives this flow, which the page owns.
    for (size_t i = 0; i < elements.size(); ++i) {
        // Looked at again after each wait, because the page can be hidden in the meantime. Scales
        // already started are not stopped here.
        if (!page.isShown) co_return;
        // A missing element is skipped but its delay still passes, so the others keep their
        // timing: with a delay of 0.2 the third starts after about 0.4 seconds even if the second
        // is gone.
        if (engine::Transform* element = elements[i].get_or_null())
            tween = engine::Tweens::Scale(*element, scale, duration)
                        .SetEase(ease)
                        .SetUnscaledTime(unscaledTime)
                        .SetOwner(&page);
        // Waits for the delay and not for the scale to finish: with a delay of 0.1 and a duration
        // of 0.3, the next element starts before the previous one's time is up. The wait follows
        // the same clock as the tween.
        co_await engine::Delay(
            delay, {}, unscaledTime ? engine::DelayType::Unscaled : engine::DelayType::Scaled);
    }
}

void SetGroupInteractable(const engine::Component& owner,
                          const engine::Ref<engine::CanvasGroup>& group, bool interactable) {
    if (CheckReference(owner, group.alive(), "canvasGroup")) group->interactable = interactable;
}

// Call this before ScaleInOneByOne, which scales from whatever size an element has. Missing
// elements are passed over without a log entry.
void HideElements(const std::vector<engine::Ref<engine::Transform>>& elements) {
    for (const auto& element : elements)
        if (auto* t = element.get_or_null()) t->SetLocalScale(engine::Vector3::zero());
}
