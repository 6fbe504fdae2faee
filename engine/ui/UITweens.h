#pragma once
// Tweens of interface values. Each tween's target is the component it changes: it dies with it,
// and TweenManager::KillTweensOf(component) stops it (a scroll view's drag does that to tweens
// of its normalised position).

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

Tween TweenColor(Graphic& graphic, const Color& to, float duration);
// The colour's alpha alone.
Tween TweenAlpha(Graphic& graphic, float to, float duration);
Tween TweenAlpha(CanvasGroup& group, float to, float duration);
// The end is held to 0..1 (not a number: 0) before the tween starts.
Tween TweenFillAmount(Image& image, float to, float duration);
Tween TweenAnchoredPosition(RectTransform& rect, const Vector2& to, float duration);
Tween TweenNormalizedPosition(ScrollRect& scroll, const Vector2& to, float duration);

}  // namespace engine
