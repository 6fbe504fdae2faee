#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Flow::Interaction {

// What the gestures that pull an item out of a sideways-scrolling list share: the gate an item
// passes to leave its list, the list and the picture switched while it is out, and the glide
// back into its slot.
namespace ScrollListItem {

// The directions of the gate, as both nodes number them.
enum class Way { Left = 0, Right = 1, Up = 2, Down = 3 };

// The way this frame's screen movement points: sideways when |dx| > |dy|, else (ties too) up or
// down.
Way WayOf(engine::Vector2 screenDelta);

// Whether the finger moved on the screen this frame (the engine's equality of vectors).
inline bool Moved(engine::Vector2 screenDelta) {
    return !(screenDelta == engine::Vector2::zero());
}

// Whether an item still in its list leaves it on this update: the finger at least `minDistance`
// from where it went down (all three axes) and moving the given way this frame.
bool PassesGate(const engine::Vector3& downAt, const engine::Vector3& now, float minDistance,
                Way way, engine::Vector2 screenDelta);

// Out of the list: the picture no longer clipped by the list's mask and the list no longer
// scrolling sideways; back in: both as before. Either may be missing.
void SetOut(engine::Image* picture, engine::ScrollRect* list, bool out);
void SetScrolling(engine::ScrollRect* list, bool on);
void SetMasked(engine::Image* picture, bool masked);

// The item's anchored place as a 3-vector (z = 0).
engine::Vector3 AnchoredOf(const engine::RectTransform& item);

// Glides the item's anchored place back to `slot`, in x and y, while elapsed < duration; `atEnd`
// runs when it is there (at once for a duration of 0 or less).
engine::Routine BackToSlot(engine::RectTransform& item, engine::Vector3 slot, float duration,
                           std::function<void()> atEnd);

}  // namespace ScrollListItem
}  // namespace Flow::Interaction
