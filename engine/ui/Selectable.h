#pragma once
// Base of the controls (buttons, toggles, input fields). A control takes input when it is
// interactable and so is every enabled canvas group above it.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

class Selectable : public Behaviour, public IPointerClickHandler {
public:
    bool interactable = true;

    // Its own flag and the canvas groups'.
    bool IsInteractable() const;
    RectTransform* rectTransform() const;

    // A tap that reached the control (the press model has checked that it may take it).
    void OnPointerClick(const PointerEventData& data) override { OnPressed(data); }

    KW_REFLECT(Selectable, Behaviour, interactable)

protected:
    virtual void OnPressed(const PointerEventData& /*data*/) {}
};

}  // namespace engine
