#include "game/interaction/GestureGlide.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Flow::Interaction {

engine::Routine GlideRoutine(Glide glide) {
    const engine::Vector3 from = glide.get();
    float elapsed = 0;
    auto goesOn = [&] {
        return glide.inclusiveBound ? elapsed <= glide.duration : elapsed < glide.duration;
    };
    while (goesOn()) {
        co_yield engine::Resume::NextFrame();
        if (glide.alive && !glide.alive()) co_return;
        elapsed += engine::Time::deltaTime();
        float t = glide.duration > 0 ? std::clamp(elapsed / glide.duration, 0.0f, 1.0f) : 1.0f;
        engine::Vector3 start = glide.fromStart ? from : glide.get();
        glide.set(start + (glide.to() - start) * t);
    }
    if (glide.atEnd) glide.atEnd();
}

Glide PositionGlide(engine::Transform& item, bool local, engine::Vector3 to, float duration) {
    engine::Ref<engine::Transform> ref(&item);
    Glide glide;
    glide.get = [ref, local] { return local ? ref->localPosition() : ref->position(); };
    glide.set = [ref, local](const engine::Vector3& p) {
        if (local)
            ref->SetLocalPosition(p);
        else
            ref->SetPosition(p);
    };
    glide.to = [to] { return to; };
    glide.alive = [ref] { return ref.alive(); };
    glide.duration = duration;
    return glide;
}

}  // namespace Flow::Interaction
