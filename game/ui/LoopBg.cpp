/*
 * Moves the background pieces every late frame and recycles them at the end marker. OnEnable
 * checks both markers and fixes the direction of travel; LateUpdate does nothing unless that check
 * passed.
 */
#include "game/ui/LoopBg.h"

#include "game/core/EditorReference.h"

void LoopBg::OnEnable() {
    ready_ =
        CheckReference(*this, start.alive(), "start") && CheckReference(*this, end.alive(), "end");
    if (!ready_) return;
    engine::Vector3 up = start->up();
    direction = up.magnitude() > 0.00001f ? up.normalized() : engine::Vector3::zero();
}

void LoopBg::LateUpdate() {
    if (!ready_ || !start || !end) return;
    const engine::Vector3 step = direction * speed;
    const engine::Vector3 endPosition = end->localPosition();
    for (const auto& ref : bgs) {
        engine::Transform* bg = ref.get_or_null();
        if (!bg) continue;
        bg->SetLocalPosition(bg->localPosition() + step);
        // Both sides are squared: a piece 6 and 8 units off on two axes gives 36 + 64 = 100 and
        // still wraps.
        if ((bg->localPosition() - endPosition).sqrMagnitude() <= epsilon)
            bg->SetLocalPosition(start->localPosition());
    }
}
