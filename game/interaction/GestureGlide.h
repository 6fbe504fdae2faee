#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

namespace Flow::Interaction {

// One glide of a gesture's item, stepped once a frame in scaled time: elapsed starts at 0 and
// grows by the frame's time after each wait, and the item is put at
// from + (to - from) * clamp(elapsed / duration, 0, 1). A duration of 0 or less counts as done
// (the share is 1), never as a division. The same routine brings dragged items back, snaps them
// onto targets and slides erasers back into their lists; only the places differ.
// The coordinates a glide moves an item in.
enum class ReturnSpace { World, Local, Anchored };

struct Glide {
    // Where the item is and how it is put somewhere, in the glide's own coordinates (world,
    // local or anchored).
    std::function<engine::Vector3()> get;
    std::function<void(const engine::Vector3&)> set;
    // Where it goes, asked at every step: a target that moves is followed.
    std::function<engine::Vector3()> to;
    // False once the item is gone: the glide ends quietly.
    std::function<bool()> alive;
    float duration = 0;
    // Goes on while elapsed <= duration rather than elapsed < duration.
    bool inclusiveBound = false;
    // From where the item was when the glide began, or from where it is at each step.
    bool fromStart = true;
    // Runs when the glide gets there.
    std::function<void()> atEnd;
};

engine::Routine GlideRoutine(Glide glide);

// A glide of a transform's position to a fixed place, in world, local or (for an interface
// item) anchored coordinates; the rest is the caller's.
Glide PositionGlide(engine::Transform& item, ReturnSpace space, engine::Vector3 to, float duration);

}  // namespace Flow::Interaction
