/*
 * Fades an image's alpha as a task that ends with its tween. The caller lends the tween handle, so
 * another fade through the same handle first kills the one still running.
 */
#include "game/ui/ImageFade.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/core/EditorReference.h"

engine::Task<> FadeImageAlpha(const engine::Component& owner,
                              const engine::Ref<engine::Image>& image, const char* field,
                              engine::Tween& tween, float from, float to, float duration,
                              engine::Ease ease, bool unscaledTime) {
    tween.Kill();
    if (!CheckReference(owner, image.alive(), field)) co_return;
    engine::Image* cover = image.get();
    // Set before the tween is made, which is given only an end value and reads its start from the
    // image.
    cover->SetAlpha(from);
    tween = engine::Tweens::To<float>(
                cover, [cover] { return cover->color.a; },
                [cover](float alpha) { cover->SetAlpha(alpha); }, to, duration)
                .SetEase(ease)
                .SetUnscaledTime(unscaledTime)
                .SetOwner(&owner);
    co_await engine::WaitForTween(tween);
}
