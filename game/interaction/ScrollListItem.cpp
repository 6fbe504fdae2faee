/*
 * Helpers for an item dragged out of a scroll list: judging the drag's direction and distance,
 * switching the list's scrolling and the picture's masking, and gliding the item back.
 */
#include "game/interaction/ScrollListItem.h"

#include <cmath>

#include "game/interaction/GestureGlide.h"

namespace Flow::Interaction::ScrollListItem {

Way WayOf(engine::Vector2 d) {
    // A tie counts as vertical: (3, -3) is Down, and no movement at all is Up.
    if (std::abs(d.x) > std::abs(d.y)) return d.x >= 0 ? Way::Right : Way::Left;
    return d.y >= 0 ? Way::Up : Way::Down;
}

bool PassesGate(const engine::Vector3& downAt, const engine::Vector3& now, float minDistance,
                Way way, engine::Vector2 screenDelta) {
    // Comparing squares saves a root; a distance of exactly minDistance passes.
    if ((now - downAt).sqrMagnitude() < minDistance * minDistance) return false;
    return WayOf(screenDelta) == way;
}

void SetScrolling(engine::ScrollRect* list, bool on) {
    if (list) list->horizontal = on;
}

void SetMasked(engine::Image* picture, bool masked) {
    if (picture) picture->maskable = masked;
}

void SetOut(engine::Image* picture, engine::ScrollRect* list, bool out) {
    SetMasked(picture, !out);
    SetScrolling(list, !out);
}

engine::Vector3 AnchoredOf(const engine::RectTransform& item) {
    engine::Vector2 p = item.anchoredPosition();
    return {p.x, p.y, 0};
}

engine::Routine BackToSlot(engine::RectTransform& item, engine::Vector3 slot, float duration,
                           std::function<void()> atEnd) {
    // The glide runs after this call returns, so it holds a Ref, whose alive check tells it when
    // the item is gone, and its own copy of the slot.
    engine::Ref<engine::RectTransform> ref(&item);
    Glide glide;
    glide.get = [ref] { return AnchoredOf(*ref); };
    glide.set = [ref](const engine::Vector3& p) { ref->SetAnchoredPosition({p.x, p.y}); };
    glide.to = [slot] { return slot; };
    glide.alive = [ref] { return ref.alive(); };
    glide.duration = duration;
    glide.atEnd = std::move(atEnd);
    return GlideRoutine(std::move(glide));
}

}  // namespace Flow::Interaction::ScrollListItem
