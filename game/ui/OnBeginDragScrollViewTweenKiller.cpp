/*
 * When a drag begins, cancels the tweens that target the scroll view, so they don't compete with
 * the drag.
 */
#include "game/ui/OnBeginDragScrollViewTweenKiller.h"

#include "engine/tween/Tweens.h"
#include "game/core/EditorReference.h"

void OnBeginDragScrollViewTweenKiller::OnBeginDrag(const engine::PointerEventData&) {
    if (CheckReference(*this, scrollRect.alive(), "scrollRect"))
        engine::Tweens::KillTweensOf(scrollRect.get());
}
