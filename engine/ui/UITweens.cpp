/*
 * Animates single values of interface components by reading and writing them through pairs of
 * closures. Each public function picks the value type and passes a getter, a setter, the end value
 * and a duration to Make, which starts the tween on the current TweenManager. The closures hold
 * the component by reference, so they may run only while it lives.
 */
#include "engine/ui/UITweens.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// The component's address goes in as the tween's target, the same key KillTweensOf takes. T fixes
// the type both closures are wrapped to.
template <class T, class Get, class Set>
Tween Make(const Object& target, Get get, Set set, const T& to, float duration) {
    return TweenManager::Current().To<T>(&target, std::function<T()>(get),
                                         std::function<void(T)>(set), to, duration);
}

}  // namespace

Tween TweenColor(Graphic& g, const Color& to, float duration) {
    return Make<Color>(
        g, [&g] { return g.color; }, [&g](Color c) { g.color = c; }, to, duration);
}

// Writes the alpha channel alone, so red, green and blue set elsewhere during the tween survive. A
// TweenColor running on the same graphic writes alpha too.
Tween TweenAlpha(Graphic& g, float to, float duration) {
    return Make<float>(
        g, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, to, duration);
}

Tween TweenAlpha(CanvasGroup& group, float to, float duration) {
    return Make<float>(
        group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, to,
        duration);
}

Tween TweenFillAmount(Image& image, float to, float duration) {
    // The end is held to what a fill can show before the tween starts, so it eases all the way
    // there (a target of 2 would otherwise reach full halfway and stand still).
    to = std::isnan(to) ? 0.0f : std::clamp(to, 0.0f, 1.0f);
    return Make<float>(
        image, [&image] { return image.GetFillAmount(); },
        [&image](float v) { image.SetFillAmount(v); }, to, duration);
}

Tween TweenAnchoredPosition(RectTransform& rect, const Vector2& to, float duration) {
    return Make<Vector2>(
        rect, [&rect] { return rect.anchoredPosition(); },
        [&rect](Vector2 v) { rect.SetAnchoredPosition(v); }, to, duration);
}

Tween TweenNormalizedPosition(ScrollRect& scroll, const Vector2& to, float duration) {
    return Make<Vector2>(
        scroll, [&scroll] { return scroll.normalizedPosition(); },
        [&scroll](Vector2 v) { scroll.SetNormalizedPosition(v); }, to, duration);
}

}  // namespace engine
