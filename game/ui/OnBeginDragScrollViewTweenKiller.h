#pragma once
// Stops the scroll view's own animated scrolling the moment the player starts dragging it.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"

class OnBeginDragScrollViewTweenKiller : public engine::Behaviour,
                                         public engine::IBeginDragHandler {
public:
    engine::Ref<engine::ScrollRect> scrollRect;

    // Kills, without completing them, the tweens whose target is the scroll view.
    void OnBeginDrag(const engine::PointerEventData& data) override;

    KW_REFLECT(OnBeginDragScrollViewTweenKiller, engine::Behaviour, scrollRect)
};
