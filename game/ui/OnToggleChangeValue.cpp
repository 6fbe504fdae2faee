/*
 * Mirrors a toggle's value onto two objects while the component is enabled, through a listener
 * added in OnEnable and removed in OnDisable.
 */
#include "game/ui/OnToggleChangeValue.h"

#include "game/core/EditorReference.h"

void OnToggleChangeValue::OnEnable() {
    if (!CheckReference(*this, toggle.alive(), "toggle")) return;
    listener_ =
        toggle->onValueChanged.AddListener([this](bool isOn) { OnValueChangeHandler(isOn); }, this);
    // The listener hears only later changes, so the value the toggle already has is applied here.
    SetState(toggle->isOn());
}

void OnToggleChangeValue::OnDisable() {
    // Zero means no listener was added, as when OnEnable found no toggle.
    if (listener_ == 0) return;
    if (engine::Toggle* t = toggle.get_or_null()) t->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

void OnToggleChangeValue::SetState(bool isOn) {
    if (CheckReference(*this, checkmark.alive(), "checkmark")) checkmark->SetActive(isOn);
    if (CheckReference(*this, background.alive(), "background")) background->SetActive(!isOn);
}
