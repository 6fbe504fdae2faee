/*
 * Moves an item toward a target over several frames through the callbacks in a Glide.
 * PositionGlide fills in those callbacks for a transform, and GlideRoutine runs them, asking alive
 * after each wait before it touches the item again.
 */
#include "game/interaction/GestureGlide.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Flow::Interaction {

engine::Routine GlideRoutine(Glide glide) {
    const engine::Vector3 from = glide.get();
    float elapsed = 0;
    auto goesOn = [&] {
        // With duration 1 and frames of 0.5, the exclusive bound takes two steps and the inclusive
        // one a third at t = 1. With duration 0 the exclusive bound takes no step and goes
        // straight to atEnd.
        return glide.inclusiveBound ? elapsed <= glide.duration : elapsed < glide.duration;
    };
    while (goesOn()) {
        co_yield engine::Resume::NextFrame();
        // The item may have gone during the wait, so this precedes get and set. Leaving here skips
        // atEnd.
        if (glide.alive && !glide.alive()) co_return;
        elapsed += engine::Time::deltaTime();
        float t = glide.duration > 0 ? std::clamp(elapsed / glide.duration, 0.0f, 1.0f) : 1.0f;
        // Starting from the current place makes the steps uneven: from 0 to 10 with t = 0.25, 0.5,
        // 0.75, 1 the item is at 2.5, 6.25, 9.06, 10.
        engine::Vector3 start = glide.fromStart ? from : glide.get();
        glide.set(start + (glide.to() - start) * t);
    }
    if (glide.atEnd) glide.atEnd();
}

Glide PositionGlide(engine::Transform& item, ReturnSpace space, engine::Vector3 to,
                    float duration) {
    engine::Ref<engine::Transform> ref(&item);
    Glide glide;
    glide.get = [ref, space]() -> engine::Vector3 {
        switch (space) {
            case ReturnSpace::World:
                break;
            case ReturnSpace::Local:
                return ref->localPosition();
            case ReturnSpace::Anchored: {
                // The cast is unchecked, so Anchored requires an item that really is a
                // RectTransform.
                engine::Vector2 p = static_cast<engine::RectTransform&>(*ref).anchoredPosition();
                return {p.x, p.y, 0};
            }
        }
        return ref->position();
    };
    glide.set = [ref, space](const engine::Vector3& p) {
        switch (space) {
            case ReturnSpace::World:
                return ref->SetPosition(p);
            case ReturnSpace::Local:
                return ref->SetLocalPosition(p);
            case ReturnSpace::Anchored:
                return static_cast<engine::RectTransform&>(*ref).SetAnchoredPosition({p.x, p.y});
        }
    };
    glide.to = [to] { return to; };
    glide.alive = [ref] { return ref.alive(); };
    glide.duration = duration;
    return glide;
}

}  // namespace Flow::Interaction
